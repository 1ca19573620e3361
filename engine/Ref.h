#pragma once
#include <memory>
#include <type_traits>

#include "engine/Lifetime.h"

namespace rv {

// A weak reference to a scene object or component. It reads null once its target has been
// destroyed, so a field pointing at something from a previous scene is absent, never dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    void Reset(T* target) {
        target_ = target;
        token_ = target ? target->LifetimeToken() : std::weak_ptr<char>{};
    }

    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace rv
