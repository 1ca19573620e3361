#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// Which object of a class becomes its `Instance` when a scene (or a reload) creates several.
enum class InstanceRule {
    // The first live one stays; later ones leave it be. One from a previous scene is gone, so
    // the first one of the new scene takes over.
    FirstWins,
    // Every new one replaces the one before.
    LastWins,
    // The first one lives on through scene loads; a copy that a reloaded scene brings has its
    // own object destroyed (at the end of that frame) and never becomes the instance.
    FirstSurvivesLoads,
};

// Reports a use of an instance that no live object holds, naming the class, and stops: the
// caller was about to reach through a null reference.
[[noreturn]] void ReportAbsentInstance(const std::type_info& type);

// The static `Instance` of a per-scene instance: a weak reference that reads absent once its
// object is destroyed, and that stops with a message naming the class, instead of dereferencing
// null, when something reaches through it while it is absent.
template <class T>
class InstanceRef : public Ref<T> {
public:
    using Ref<T>::operator=;

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = this->Get();
        if (!target) ReportAbsentInstance(typeid(T));
        return *target;
    }
};

namespace scene_instance {
void SurviveLoads(Component& instance);
void DestroyDuplicate(Component& duplicate);
}  // namespace scene_instance

// Gives a component class its static `Instance`, chosen by the rule named in its declaration:
//     class TimeManager : public Component, public SceneInstance<TimeManager, InstanceRule::FirstWins>
// The class calls RegisterInstance() when it is created (in Awake). A class that answers a narrow
// interface for the code below it names the interface last; the interface's own `Instance` (an
// InstanceRef it declares) is then set together with the class's, and the class says
// `using SceneInstance::Instance;` to mean its own.
template <class T, InstanceRule Rule, class Interface = void>
class SceneInstance {
public:
    static constexpr InstanceRule kInstanceRule = Rule;
    static inline InstanceRef<T> Instance;

    bool IsInstance() const { return Instance.Get() == static_cast<const T*>(this); }

protected:
    // Applies the rule to this new object; true when it is the instance now.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        if constexpr (Rule == InstanceRule::LastWins) {
            Register(self);
            return true;
        } else {
            if (Instance) {
                if constexpr (Rule == InstanceRule::FirstSurvivesLoads) scene_instance::DestroyDuplicate(*self);
                return false;
            }
            Register(self);
            if constexpr (Rule == InstanceRule::FirstSurvivesLoads) scene_instance::SurviveLoads(*self);
            return true;
        }
    }

private:
    static void Register(T* self) {
        Instance = self;
        if constexpr (!std::is_void_v<Interface>) Interface::Instance = self;
    }
};

}  // namespace rv
