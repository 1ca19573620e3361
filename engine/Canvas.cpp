/*
 * Keeps the canvas registered with the UI input from Awake until OnDestroy.
 */
#include "engine/Canvas.h"

#include "engine/Runtime.h"
#include "engine/UiInput.h"

namespace rv {

void Canvas::Awake() { GetRuntime().GetUi().Register(*this); }
void Canvas::OnDestroy() { GetRuntime().GetUi().Unregister(*this); }

}  // namespace rv
