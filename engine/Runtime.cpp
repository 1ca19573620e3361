/*
 * Runs the game frame by frame and owns the scene objects from creation to removal. Step takes
 * input, starts new components, runs physics, updates, sequences, GUI and drawing, and only then
 * destroys what is due and switches scenes. Components sit in hook lists that CallEach walks; they
 * drop out when they cannot take a call and come back through JoinHookLists. Objects made inside a
 * build stay lifeless until the outermost build ends, then wake together. Destruction first runs
 * callbacks and sets flags; ForgetDead frees the memory later, so raw pointers held during a walk
 * stay valid until then.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/BlockPool.h"
#include "engine/Component.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/SequenceFramePool.h"
#include "engine/Trace.h"

namespace rv {

namespace {
Runtime* current = nullptr;
// Bounds the catch-up loop in RunPhysics when the fixed step is tiny; time not stepped stays in
// the accumulator for later frames.
constexpr int kMostPhysicsStepsPerFrame = 1000;
}  // namespace

// Runtimes can nest: the new one becomes current and remembers the one before it. The headless
// backend means audio_ is never null.
Runtime::Runtime() : sequences_(time_), audio_(std::make_unique<HeadlessAudioBackend>()) {
    previous_ = current;
    current = this;
}

Runtime::~Runtime() {
    current = this;  // teardown callbacks may reach the runtime
    // Goes by index and rereads the size, since a teardown callback may create objects and grow
    // the list. Only roots are picked, because Teardown takes their children along.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->parent_ && !objects_[i]->destroyed_) Teardown(*objects_[i]);
    ForgetDead();
    if (current == this) current = previous_;
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("no runtime exists: create an rv::Runtime first");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

// ---------------------------------------------------------------- the frame

void Runtime::Step(double realDeltaSeconds) {
    // Another runtime may have been current since the last step, and callbacks look theirs up
    // through Current().
    current = this;
    input_.Sample();
    HandlePointer();
    if (inputHandler_) inputHandler_();

    ++time_.frameCount;
    // A negative delta counts as zero and a long stall is cut: with a maximum of 0.1, a pause of 2
    // seconds moves the game on by 0.1.
    time_.unscaledDeltaTime = static_cast<float>(std::clamp(realDeltaSeconds, 0.0, double(time_.maximumDeltaTime)));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    audio_->Advance(time_.unscaledDeltaTime);

    // Starting comes before physics and updates, so a component started here gets its first hooks
    // in the same frame.
    StartPending();
    RunPhysics();
    CallEach(Component::kUpdateHook);
    sequences_.ResumeDue();
    CallEach(Component::kLateUpdateHook);
    gui_.BeginPass();
    CallEach(Component::kGuiHook);
    gui_.EndPass();
    if (draw_) draw_();
    sequences_.ResumeEndOfFrame();

    // Destruction waits until drawing and the end-of-frame sequences are done, so an object given
    // to Destroy during the frame still takes part in the rest of it.
    DestroyDue();
    // The first frame of a scene has started its objects: what is left in the pools now is
    // what play draws on.
    if (poolsToStock_) {
        poolsToStock_ = false;
        KeepMemoryReadyForPlay();
    }
    // Comes after the stocking check: the flag a load sets here is served at the end of the next
    // Step, when the new scene's objects have had their start phase.
    SwitchScene();
    preferences_.SaveIfChanged();
}

void Runtime::HandlePointer() {
    // The immediate-mode buttons are in screen pixels; the canvas widgets in canvas units.
    gui_.HandlePointer(input_, ui_.CanvasToScreen(input_.PressPosition()), ui_.CanvasToScreen(input_.Position()));
    ui_.HandlePointer(input_);
}

void Runtime::SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    audio_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    // The volume belongs to the runtime and outlives a backend, so each new backend has to be told
    // it.
    audio_->SetMasterVolume(masterVolume_);
}

void Runtime::SetMasterVolume(float volume) {
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    audio_->SetMasterVolume(volume);
}

void Runtime::StartPending() {
    // Components created while this runs are started in the same phase. One that cannot start
    // yet leaves the list and joins again when it is enabled or its object comes on.
    startList_.Walk([this](Component& c) {
        if (!c.destroyed_ && !c.started_ && c.awoken_ && c.enabled_ && c.object_->activeInHierarchy_) {
            // Must be set before joining: JoinHookLists sends a component that is not started back
            // to the start list instead of the phase lists.
            c.started_ = true;
            JoinHookLists(c);
            c.Start();
        }
        return false;
    });
}

void Runtime::JoinHookLists(Component& c) {
    if (c.destroyed_ || !c.enabled_ || !c.object_->activeInHierarchy_) return;
    // CallEach does not test started_, so keeping unstarted components out of the phase lists is
    // what holds back Update until Start is due.
    if (!c.started_) {
        if ((c.unusedHooks_ & Component::kStartHook) == 0) startList_.Join(c);
        return;
    }
    for (HookList* list : {&fixedList_, &updateList_, &lateList_, &guiList_})
        if ((c.unusedHooks_ & list->Hook()) == 0) list->Join(c);
}

void Runtime::RunPhysics() {
    // While the game is paused no step runs and the accumulator keeps its remainder.
    if (time_.timeScale <= 0 || time_.fixedDeltaTime <= 0) return;
    physicsAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Fixed hooks and contact handlers read the step length as deltaTime; the frame's own value is
    // put back after the loop for Update.
    time_.deltaTime = time_.fixedDeltaTime;
    // With a step of 0.02 and frames of 0.05, the first frame runs two steps and leaves 0.01, the
    // second has 0.06 and runs three. The small tolerance keeps rounding from pushing that third
    // step into the next frame.
    for (int steps = 0; physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < kMostPhysicsStepsPerFrame;
         ++steps) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        CallEach(Component::kFixedUpdateHook);
        contacts_.Step();
        if (contactStep_) contactStep_();
        time_.deltaTime = time_.fixedDeltaTime;  // a physics step may have changed its own length
    }
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

HookList& Runtime::ListFor(uint8_t hook) {
    switch (hook) {
        case Component::kUpdateHook:
            return updateList_;
        case Component::kFixedUpdateHook:
            return fixedList_;
        case Component::kLateUpdateHook:
            return lateList_;
        default:
            return guiList_;
    }
}

// One walk serves four phases. The hook picks the list in ListFor and the method in the switch
// below, and both treat an unlisted hook as the GUI one, so a new phase needs a case in each.
void Runtime::CallEach(uint8_t hook) {
    // A component that cannot take the hook now leaves the list until it can again.
    ListFor(hook).Walk([hook](Component& c) {
        if (c.destroyed_ || !c.enabled_ || !c.object_->activeInHierarchy_) return false;
        switch (hook) {
            case Component::kUpdateHook:
                c.Update();
                break;
            case Component::kFixedUpdateHook:
                c.FixedUpdate();
                break;
            case Component::kLateUpdateHook:
                c.LateUpdate();
                break;
            default:
                c.OnGui();
                break;
        }
        // A hook the class does not override drops the component from this phase for good.
        return (c.unusedHooks_ & hook) == 0;
    });
}

// ---------------------------------------------------------------- objects and their life

void Runtime::FinishBuild() {
    // Builds nest, and an inner one leaves its objects to the outermost.
    if (--buildDepth_ > 0) return;
    std::vector<SceneObject*> roots;
    // Waking the objects may instantiate more, which fills builtRoots_ again; the loop therefore
    // works on a list of its own.
    roots.swap(builtRoots_);
    // Skips a root destroyed meanwhile, one already brought to life along with a parent, and one
    // whose parent is not live yet, which will wake as part of that parent's tree.
    for (SceneObject* root : roots)
        if (!root->destroyed_ && !root->live_ && (!root->parent_ || root->parent_->live_)) ResumeLifeOf(*root);
    // The list keeps its room for the next build, an instantiation in play among them.
    roots.clear();
    if (builtRoots_.empty()) builtRoots_.swap(roots);
}

// Sets numbers aside for objects made later. With madeCount_ at 10 and a count of 3, places 11 to
// 13 are kept (the end, 14, is excluded) and the next thing made gets 14.
ScenePlaces Runtime::KeepScenePlaces(uint64_t count) {
    const ScenePlaces kept{madeCount_ + 1, madeCount_ + 1 + count};
    madeCount_ += count;
    return kept;
}

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* object = objects_.back().get();
    // Numbers only rise and objects are only appended, so objects_ stays sorted by creation
    // number; ForgetDeadObjects searches it on that ground.
    object->creationNumber_ = ++madeCount_;
    const bool inKeptPlace = placesInUse_ && !placesInUse_->Empty();
    object->scenePlace_ = inKeptPlace ? placesInUse_->next++ : object->creationNumber_;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    if (buildDepth_ > 0) {
        // An object under a lifeless parent is not listed, since waking the parent's tree reaches
        // it.
        if (!parent || parent->live_) builtRoots_.push_back(object);
    } else {
        // Outside a build the object is live at once. It has no components yet, so no callback is
        // due; OnAttached wakes each one as it is added.
        object->live_ = true;
        object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    return object;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
    SceneObject* root = nullptr;
    Build([&] {
        root = tmpl.Build();
        // Parented inside the build, so that Awake already sees the final place in the tree.
        if (root && parent) root->SetParent(parent, false);
    });
    return root;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                                  SceneObject* parent) {
    SceneObject* root = nullptr;
    Build([&] {
        root = tmpl.Build();
        if (!root) return;
        if (parent) root->SetParent(parent, false);
        // Posed before the build ends, so that Awake finds the object where it was asked for.
        root->GetTransform().SetPose(position, rotation);
    });
    return root;
}

SceneObject* Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = nullptr;
    Build([&] {
        copy = CopyTree(original, nullptr);
        if (parent) copy->SetParent(parent, false);
    });
    return copy;
}

SceneObject* Runtime::CopyTree(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = CreateObject(original.name_, parent);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform_;
    if (parent) {
        copy->transform_.SetLocalPose(from.LocalPosition(), from.LocalRotation());
        copy->transform_.SetLocalScale(from.LocalScale());
    } else {  // a copied root starts where the original stands in the world
        copy->transform_.SetLocalPose(from.Position(), from.Rotation());
        copy->transform_.SetLocalScale(from.LossyScale());
    }
    // A component whose Clone gives null is left out of the copy. The enabled flag is carried over
    // before Attach, so the copy never passes through a wrong state.
    for (const auto& component : original.components_)
        if (auto cloned = component->Clone()) {
            cloned->enabled_ = component->enabled_;
            copy->Attach(std::move(cloned));
        }
    for (const SceneObject* child : original.children_) CopyTree(*child, copy);
    return copy;
}

// Only queues the object; DestroyDue tears it down at the end of a Step. The delay runs on scaled
// game time, so it stands still while timeScale is 0, and a negative delay counts as none. Asking
// twice is harmless: the later entry finds the object destroyed and is dropped.
void Runtime::Destroy(SceneObject* object, float delaySeconds) {
    if (object && !object->destroyed_)
        pendingDestroy_.push_back({object, nullptr, time_.time + std::max(0.0f, delaySeconds)});
}

void Runtime::Destroy(Component* component) {
    if (component && !component->destroyed_) pendingDestroy_.push_back({nullptr, component, time_.time});
}

void Runtime::MarkSurvivesLoads(SceneObject* object) {
    while (object && object->parent_) object = object->parent_;
    // Set on the root because LoadSceneNow looks at the flag on roots only.
    if (object) object->surviveLoads_ = true;
}

void Runtime::OnAttached(Component& component) {
    component.serial_ = ++madeCount_;
    SceneObject& object = *component.object_;
    if (!object.live_ || !object.activeInHierarchy_) return;  // it joins its lists as the object comes on
    JoinHookLists(component);
    // Set before the call, so that a change of enabled state inside Awake does not lead to a
    // second Awake.
    component.awoken_ = true;
    component.Awake();
    // Awake may have disabled the component, turned its object off or destroyed it, so the state
    // is tested afresh.
    if (component.enabled_ && object.activeInHierarchy_ && !component.destroyed_) component.OnEnable();
}

void Runtime::OnEnabledChanged(Component& component) {
    SceneObject& object = *component.object_;
    // On an object that is off, only the flag changes; Activate and Deactivate act on it when the
    // object's own state changes.
    if (!object.live_ || !object.activeInHierarchy_ || component.destroyed_) return;
    if (component.enabled_) {
        JoinHookLists(component);
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
        }
        component.OnEnable();
    } else if (component.awoken_) {
        component.OnDisable();  // its sequences keep running
    }
}

void Runtime::OnActiveChanged(SceneObject& object) {
    if (!object.live_ || object.destroyed_) return;
    // Callbacks below may switch other objects and come back here, so each nesting depth has its
    // own pair of lists, reused from call to call. They are held by pointer, which keeps the
    // reference to this depth's lists valid when a deeper call adds another.
    if (activeChangeDepth_ == activeChanges_.size()) activeChanges_.push_back(std::make_unique<ActiveChange>());
    ActiveChange& change = *activeChanges_[activeChangeDepth_];
    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(activeChangeDepth_);
    change.turnedOn.clear();
    change.turnedOff.clear();
    const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    // Flags for the whole subtree are settled before any callback runs, so OnEnable and OnDisable
    // see the tree in its new state.
    RefreshActive(object, parentActive, change.turnedOn, change.turnedOff);
    for (SceneObject* o : change.turnedOff) Deactivate(*o);
    for (SceneObject* o : change.turnedOn) Activate(*o);
}

void Runtime::ResumeLifeOf(SceneObject& root) {
    std::vector<SceneObject*> subtree = TakeSubtreeOf(root);
    // The whole subtree is marked first, because RefreshActive turns back at an object that is not
    // live.
    for (SceneObject* o : subtree) o->live_ = true;
    GiveBackSubtree(std::move(subtree));
    OnActiveChanged(root);
}

std::vector<SceneObject*> Runtime::TakeSubtreeOf(SceneObject& root) {
    // The kept storage serves this walk; one nested inside it grows a list of its own.
    std::vector<SceneObject*> subtree;
    subtree.swap(subtreeScratch_);
    subtree.clear();
    CollectSubtree(root, subtree);
    return subtree;
}

void Runtime::GiveBackSubtree(std::vector<SceneObject*>&& subtree) {
    // Keeps the roomier of the two buffers, so repeated walks soon stop allocating.
    if (subtree.capacity() >= subtreeScratch_.capacity()) subtreeScratch_.swap(subtree);
}

void Runtime::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (SceneObject* child : root.children_) CollectSubtree(*child, out);
}

void Runtime::RefreshActive(SceneObject& o, bool parentActive, std::vector<SceneObject*>& turnedOn,
                            std::vector<SceneObject*>& turnedOff) {
    // A piece still being built, with all below it, waits for FinishBuild.
    if (!o.live_) return;
    // An object is active only if its own flag and its parent are on: a child switched off under
    // an active parent stays off, and so does everything beneath it.
    const bool active = parentActive && o.activeSelf_;
    if (active != o.activeInHierarchy_) {
        o.activeInHierarchy_ = active;
        (active ? turnedOn : turnedOff).push_back(&o);
        if (active)
            for (auto& c : o.components_) JoinHookLists(*c);
    }
    for (SceneObject* child : o.children_) RefreshActive(*child, active, turnedOn, turnedOff);
}

void Runtime::Activate(SceneObject& object) {
    // Awake comes once, even for a disabled component; OnEnable on every activation.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // A callback of an earlier component may have turned the object off or destroyed it, and
        // the rest must then not be enabled.
        if (!object.activeInHierarchy_ || object.destroyed_) return;
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
            // Awake switched its own object off, so OnEnable must not follow.
            if (!object.activeInHierarchy_) return;
        }
        if (c.enabled_) c.OnEnable();
    }
}

void Runtime::Deactivate(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.awoken_ && c.enabled_) c.OnDisable();
        // Turning an object off ends its sequences, unlike disabling a single component, which
        // leaves them running.
        sequences_.StopAllOf(c);
    }
}

// ---------------------------------------------------------------- destruction and scenes

void Runtime::DestroyDue() {
    size_t kept = 0;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy, not a reference: a teardown callback may call Destroy and make the vector
        // reallocate. Entries added that way without delay are handled in this same pass, as the
        // size is reread.
        const PendingDestroy entry = pendingDestroy_[i];
        const bool gone = entry.object ? entry.object->destroyed_ : entry.component->destroyed_;
        if (gone) continue;
        if (time_.time + 1e-9 < entry.due) {
            // Entries not yet due are packed to the front in their order, and the rest is cut off
            // after the loop.
            pendingDestroy_[kept++] = entry;
            continue;
        }
        if (entry.object)
            Teardown(*entry.object);
        else
            TeardownComponent(*entry.component);
    }
    pendingDestroy_.resize(kept);
    ForgetDead();
}

void Runtime::TeardownComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.awoken_ && c.enabled_ && c.object_->activeInHierarchy_) c.OnDisable();
    sequences_.StopAllOf(c);
    if (c.awoken_) c.OnDestroy();
    // Set after OnDestroy, so the component still counts as alive inside its last callback; weak
    // references go null just after.
    c.destroyed_ = true;
    c.lifetime_.Expire();
    // The component stays in its object's list for now, since a caller may be walking it;
    // ForgetDead removes it.
    lostComponents_.push_back(c.object_);
    needsForget_ = true;
}

void Runtime::Teardown(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> subtree = TakeSubtreeOf(object);
    // The whole tree is disabled before any part of it is destroyed, so an OnDisable can still
    // reach its relatives.
    for (SceneObject* o : subtree) {
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            Deactivate(*o);
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            // Needed again here: objects that were already off skipped Deactivate, and callbacks
            // may have started new sequences.
            sequences_.StopAllOf(*c);
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            c->lifetime_.Expire();
        }
        o->destroyed_ = true;
        o->lifetime_.Expire();
        deadObjects_.push_back(o);
        // Pending pieces of the destroyed tree must not be brought to life later.
        std::erase(builtRoots_, o);
    }
    GiveBackSubtree(std::move(subtree));
    // Only the top of the tree is unlinked, and only from a surviving parent; links within the
    // dead tree go with it.
    if (object.parent_ && !object.parent_->destroyed_) std::erase(object.parent_->children_, &object);
    needsForget_ = true;
}

void Runtime::ForgetDead() {
    if (!needsForget_) return;
    needsForget_ = false;
    // Hook lists and pending entries point at the dead and read their flags, so they are purged
    // before any memory is freed.
    for (HookList* list : {&startList_, &fixedList_, &updateList_, &lateList_, &guiList_}) list->ForgetDestroyed();
    std::erase_if(pendingDestroy_,
                  [](const PendingDestroy& p) { return p.object ? p.object->destroyed_ : p.component->destroyed_; });
    // Only the objects that lost a component are visited; a dead object takes its own along.
    for (SceneObject* object : lostComponents_)
        if (!object->destroyed_)
            std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    if (!lostComponents_.empty()) drawing_.HierarchyChanged();
    lostComponents_.clear();
    ForgetDeadObjects();
}

void Runtime::ForgetDeadObjects() {
    if (deadObjects_.empty()) return;
    // A scene load kills nearly everything: then one pass over the flags costs less than finding
    // each dead object by its number and sorting the places.
    if (deadObjects_.size() * kDeadFractionForSweep >= objects_.size()) {
        deadObjects_.clear();
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
        return;
    }
    // The list keeps creation order, so each dead object is found by its creation number, and
    // the live ones after the first dead move down in one pass that never looks inside them.
    deadPlaces_.clear();
    // Nothing has been freed yet, so the search can still read the numbers of dead objects.
    for (const SceneObject* object : deadObjects_) {
        const auto place = std::lower_bound(
            objects_.begin(), objects_.end(), object->creationNumber_,
            [](const std::unique_ptr<SceneObject>& o, uint64_t number) { return o->creationNumber_ < number; });
        deadPlaces_.push_back(static_cast<size_t>(place - objects_.begin()));
    }
    deadObjects_.clear();
    // Teardown order need not be creation order, while the pass below expects rising places.
    std::sort(deadPlaces_.begin(), deadPlaces_.end());
    size_t kept = deadPlaces_.front(), nextDead = 0;
    // Six objects with places 1 and 3 dead: 2 moves to 1, 4 to 2, 5 to 3, and the list shrinks to
    // four. Survivors keep their order, and the dead are freed as they are overwritten or cut off.
    for (size_t i = deadPlaces_.front(); i < objects_.size(); ++i) {
        if (nextDead < deadPlaces_.size() && deadPlaces_[nextDead] == i) {
            ++nextDead;
            continue;
        }
        objects_[kept++] = std::move(objects_[i]);
    }
    objects_.resize(kept);
}

// Only notes the name; the switch comes at the end of Step, and the last request in a frame wins.
void Runtime::LoadScene(const std::string& name) { sceneToLoad_ = name; }

void Runtime::SwitchScene() {
    if (!sceneToLoad_) return;
    const std::string name = *sceneToLoad_;
    // Cleared before loading, so a LoadScene call made while the new scene builds is kept for the
    // next frame.
    sceneToLoad_.reset();
    LoadSceneNow(name);
}

bool Runtime::LoadSceneNow(const std::string& name) {
    const Scenes::Builder* builder = Scenes::Find(name);
    // An unknown name leaves the present scene untouched.
    if (!builder) {
        Log::Error("no scene is registered under the name '" + name + "'");
        return false;
    }
    // Gathered first, because teardown callbacks may create objects and upset a walk over
    // objects_.
    std::vector<SceneObject*> leaving;
    for (const auto& object : objects_)
        if (!object->parent_ && !object->surviveLoads_ && !object->destroyed_) leaving.push_back(object.get());
    for (SceneObject* root : leaving) Teardown(*root);
    ForgetDead();
    // Set before the build, so that the new objects' Awake already reads the new scene name.
    activeScene_ = name;
    Build(*builder);
    poolsToStock_ = true;
    if (Trace::Enabled()) Trace::Emit({{"ev", "scene"}, {"op", "loaded"}, {"name", name}});
    return true;
}

void Runtime::KeepMemoryReadyForPlay() {
    // A handful of each size: more than play has alive at once of anything it makes only there.
    constexpr size_t kBlocksOfEachSize = 8, kSequenceFramesOfEachSize = 16;
    BlockPool::KeepReady(kBlocksOfEachSize);
    SequenceFramePool::KeepReady(kSequenceFramesOfEachSize);
}

// Gives the oldest active object of that name, or null; inactive ones are never found. It scans
// the whole list, so the cost grows with the scene.
SceneObject* Runtime::FindObject(const std::string& name) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy_ && object->name_ == name) return object.get();
    return nullptr;
}

}  // namespace rv
