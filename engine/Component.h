#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Lifetime.h"
#include "engine/Sequence.h"

namespace rv {

class Collider;
class SceneObject;
class Transform;
class Runtime;
struct SequenceRecord;

// Base of everything attached to a scene object. The runtime calls the hooks in the order of a
// frame; a hook that a class does not override costs nothing after the first frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // From the block pool: a level makes and unmakes thousands of these.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) { BlockPool::Release(block, bytes); }

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Runs the body at once up to its first wait; the sequence then belongs to this component.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnGui() { unusedHooks_ |= kGuiHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collider& other) { (void)other; }
    // A copy of the editor-set state for copying whole objects; null when this kind of
    // component is not copied with its object.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    static constexpr uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4, kGuiHook = 8;
    static constexpr uint8_t kStartHook = 16;

    // The parts of a widget a tap's hit test looks for, known without a cast: each of those
    // classes takes its role in its constructor, so whatever derives from it has it too.
    static constexpr uint8_t kCanvasRole = 1, kUiRectRole = 2, kGraphicRole = 4, kButtonRole = 8;
    uint8_t UiRoles() const { return uiRoles_; }

protected:
    // For components that only hold data others read (renderers, widgets, colliders, sources):
    // they neither start nor run a frame hook, so the runtime leaves them out of its per-frame
    // lists from the start. A hidden screen or a parked train holds thousands of them; learning
    // it by calling their hooks would wait until they are shown. Only classes that override none
    // of Start, Update, FixedUpdate, LateUpdate and OnGui, and that nothing derives from, call it.
    void RunsNoFrameHooks() { unusedHooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook | kGuiHook | kStartHook; }
    void TakesUiRole(uint8_t role) { uiRoles_ |= role; }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class DrawRegistry;
    friend class SequenceScheduler;
    friend class HookList;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t unusedHooks_ = 0;
    uint8_t uiRoles_ = 0;
    uint8_t listedHooks_ = 0;                   // the runtime's hook lists it is in (HookList)
    int32_t drawSlot_ = -1;                     // its place in the runtime's DrawRegistry while it draws
    uint64_t serial_ = 0;                       // when it was added, counted with the objects' making
    SequenceRecord* latestSequence_ = nullptr;  // its running sequences, linked from the latest started
    Lifetime lifetime_;
};

}  // namespace rv
