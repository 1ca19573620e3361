/*
 * Keeps the button registered with the UI input from Awake until OnDestroy.
 */
#include "engine/Button.h"

#include "engine/Runtime.h"
#include "engine/UiInput.h"

namespace rv {

void Button::Awake() { GetRuntime().GetUi().Register(*this); }
void Button::OnDestroy() { GetRuntime().GetUi().Unregister(*this); }

}  // namespace rv
