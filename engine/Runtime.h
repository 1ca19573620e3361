#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/AudioBackend.h"
#include "engine/Contacts.h"
#include "engine/DrawRegistry.h"
#include "engine/Gui.h"
#include "engine/HookList.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/ScenePlaces.h"
#include "engine/SequenceScheduler.h"
#include "engine/TimeState.h"
#include "engine/UiInput.h"

namespace rv {

class Component;
class ObjectTemplate;
class SceneObject;

// Owns the scene and runs one frame at a time in a fixed order:
//  1 input   2 time   3 Start   4 physics steps (FixedUpdate, contacts)   5 Update
//  6 sequences   7 LateUpdate   8 drawing and OnGui   9 end-of-frame sequences
//  10 due destruction, a requested scene load, the preference store's save.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    void Step(double realDeltaSeconds);

    // Objects made inside Build() come to life together when it returns, after every field
    // was set, the way templates and scenes are made. Outside it they are live at once.
    // Any callable; it is called in place, never wrapped, so a build allocates nothing of its own.
    template <class Builder>
    void Build(Builder&& builder) {
        ++buildDepth_;
        try {
            builder();
        } catch (...) {
            --buildDepth_;
            throw;
        }
        FinishBuild();
    }
    // Keeps `count` places in the scene order here, for objects that BuildInPlaces makes later.
    ScenePlaces KeepScenePlaces(uint64_t count);
    // Build(), with the objects that the builder makes taking the kept places in turn.
    template <class Builder>
    void BuildInPlaces(ScenePlaces& places, Builder&& builder) {
        Build([&] {
            ScenePlaces* outer = placesInUse_;
            placesInUse_ = &places;
            try {
                builder();
            } catch (...) {
                placesInUse_ = outer;
                throw;
            }
            placesInUse_ = outer;
        });
    }
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // A copy of a live object with its subtree and every component that can be copied.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    void MarkSurvivesLoads(SceneObject* object);

    void LoadScene(const std::string& name);     // at the end of this frame
    bool LoadSceneNow(const std::string& name);  // before the first frame
    const std::string& ActiveSceneName() const { return activeScene_; }

    SceneObject* FindObject(const std::string& name) const;
    template <class T>
    T* FindComponent() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }
    Input& GetInput() { return input_; }
    Preferences& Prefs() { return preferences_; }
    SequenceScheduler& Sequences() { return sequences_; }
    Contacts& GetContacts() { return contacts_; }
    UiInput& GetUi() { return ui_; }
    GuiPass& GetGui() { return gui_; }
    DrawRegistry& Drawing() { return drawing_; }
    AudioBackend& Audio() { return *audio_; }
    void SetAudioBackend(std::unique_ptr<AudioBackend> backend);
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // Phase hooks for the parts of the runtime and the front ends that live outside this class.
    void SetInputHandler(std::function<void()> handler) { inputHandler_ = std::move(handler); }
    void SetContactStep(std::function<void()> step) { contactStep_ = std::move(step); }
    void SetDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }

    // Lifecycle plumbing used by SceneObject and Component.
    void OnAttached(Component& component);
    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);
    void CallEach(uint8_t hook);

private:
    struct PendingDestroy {
        SceneObject* object;
        Component* component;
        double due;
    };

    void HandlePointer();
    SceneObject* CopyTree(const SceneObject& original, SceneObject* parent);
    void ResumeLifeOf(SceneObject& root);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    void FinishBuild();
    std::vector<SceneObject*> TakeSubtreeOf(SceneObject& root);
    void GiveBackSubtree(std::vector<SceneObject*>&& subtree);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void RefreshActive(SceneObject& root, bool parentActive, std::vector<SceneObject*>& turnedOn,
                       std::vector<SceneObject*>& turnedOff);
    // Lists a component for the hooks it can take now: Start until it has started, then the
    // frame's hooks it overrides.
    void JoinHookLists(Component& component);
    void StartPending();
    void RunPhysics();
    void DestroyDue();
    void Teardown(SceneObject& object);
    void TeardownComponent(Component& component);
    void ForgetDead();
    void ForgetDeadObjects();
    // Stocks the memory pools as a scene loads, so that play finds its memory there.
    static void KeepMemoryReadyForPlay();
    void SwitchScene();
    HookList& ListFor(uint8_t hook);

    TimeState time_;
    Input input_;
    Preferences preferences_;
    SequenceScheduler sequences_;
    Contacts contacts_;
    UiInput ui_;
    GuiPass gui_;
    DrawRegistry drawing_;  // before the objects: their components leave it as they go
    std::unique_ptr<AudioBackend> audio_;
    float masterVolume_ = 1.0f;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool poolsToStock_ = false;           // a scene has loaded: stock the pools after its first frame
    uint64_t madeCount_ = 0;              // objects made and components added, for their scene order
    ScenePlaces* placesInUse_ = nullptr;  // kept places that the objects being made take
    HookList startList_{Component::kStartHook}, fixedList_{Component::kFixedUpdateHook},
        updateList_{Component::kUpdateHook}, lateList_{Component::kLateUpdateHook}, guiList_{Component::kGuiHook};
    std::vector<PendingDestroy> pendingDestroy_;
    // Lists of objects switched on and off, one pair per nesting level: a hook called while
    // switching may switch further objects. Kept between calls, so switching allocates nothing.
    struct ActiveChange {
        std::vector<SceneObject*> turnedOn, turnedOff;
    };
    std::vector<std::unique_ptr<ActiveChange>> activeChanges_;
    size_t activeChangeDepth_ = 0;
    std::vector<SceneObject*> scratchOn_, scratchOff_;
    int buildDepth_ = 0;
    std::vector<SceneObject*> builtRoots_;
    bool needsForget_ = false;
    // What died since the last ForgetDead: objects, and live objects that lost a component.
    std::vector<SceneObject*> deadObjects_, lostComponents_;
    std::vector<size_t> deadPlaces_;
    // At one dead object in this many or more, the dead are swept out in one pass over the list.
    static constexpr size_t kDeadFractionForSweep = 8;
    std::vector<SceneObject*> subtreeScratch_;  // a subtree's objects, kept between walks
    double physicsAccumulator_ = 0;
    std::string activeScene_;
    std::optional<std::string> sceneToLoad_;
    std::function<void()> inputHandler_, contactStep_, draw_;
    Runtime* previous_ = nullptr;
};

}  // namespace rv

#include "engine/SceneObject.h"

namespace rv {
template <class T>
T* Runtime::FindComponent() const {
    for (const auto& object : objects_)
        if (object->ActiveInHierarchy())
            if (auto* c = object->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace rv
