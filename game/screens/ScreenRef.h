#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// A reference to a screen that the screen manager switches without knowing its class: the shop's
// screens lie in a folder above the screens, so the manager sees only their names. It reads as a
// Ref and also keeps the screen as the component that its panel switch turns on and off.
template <class T>
class ScreenRef : public Ref<T> {
public:
    ScreenRef() = default;
    ScreenRef(std::nullptr_t) {}
    ScreenRef(T* screen) : Ref<T>(screen), component_(screen) {}

    ScreenRef& operator=(T* screen) {
        Ref<T>::operator=(screen);
        component_ = screen;
        return *this;
    }
    ScreenRef& operator=(std::nullptr_t) {
        Ref<T>::operator=(nullptr);
        component_ = nullptr;
        return *this;
    }

    // Null once the screen is gone, like the reference itself.
    Component* AsComponent() const { return this->Get() ? component_ : nullptr; }

private:
    Component* component_ = nullptr;
};

}  // namespace rv
