#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/BlockPoolAllocator.h"
#include "engine/Lifetime.h"
#include "engine/Transform.h"

namespace rv {

class Component;
class Runtime;

// A node of the scene tree: name, tag, active flag, ordered children, a transform and an
// ordered list of components. Objects are owned by the runtime; create them with Create().
class SceneObject {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    // From the block pool: a level makes and unmakes thousands of these.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) { BlockPool::Release(block, bytes); }

    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    Runtime& GetRuntime() const { return runtime_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Both lists take their room from the block pool: an object made in play, a passenger or a
    // label joining a parent, reuses what a gone one gave back instead of growing on the heap.
    using ChildList = std::vector<SceneObject*, BlockPoolAllocator<SceneObject*>>;
    using ComponentList = std::vector<std::unique_ptr<Component>, BlockPoolAllocator<std::unique_ptr<Component>>>;
    const ChildList& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    // Direct child by name; a '/' separated path walks down several levels.
    SceneObject* FindChild(const std::string& path) const;
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    bool IsDescendantOf(const SceneObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const ComponentList& Components() const { return components_; }
    // The first component that has a widget role (Component::kCanvasRole, ...): what
    // GetComponent finds for that class, without a cast.
    Component* FirstWithUiRole(uint8_t role) const;

    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

private:
    friend class Runtime;
    friend class DrawRegistry;
    Component* Attach(std::unique_ptr<Component> component);

    Runtime& runtime_;
    // When it was made, counted with the components' adding: its place in the runtime's list, which
    // keeps creation order.
    uint64_t creationNumber_ = 0;
    // The first half of its renderers' scene order: its creation number, or a place kept earlier
    // for it when it is made later than it is drawn (ScenePlaces).
    uint64_t scenePlace_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the runtime once the object is live
    bool live_ = false;               // false while a template or scene is still being built
    bool destroyed_ = false;
    bool surviveLoads_ = false;
    SceneObject* parent_ = nullptr;
    ChildList children_;
    Transform transform_;
    ComponentList components_;
    Lifetime lifetime_;
};

}  // namespace rv

#include "engine/Component.h"

namespace rv {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
        if (includeInactive || child->ActiveSelf())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    GetComponents(out);
    for (SceneObject* child : children_)
        if (includeInactive || child->ActiveSelf()) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace rv

namespace rv {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace rv
