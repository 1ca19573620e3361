/*
 * Edits the scene tree and keeps the runtime informed. Creation goes through the current Runtime;
 * switching, reparenting and attaching change the object's own links and flags first, then hand
 * over to OnActiveChanged or OnAttached. Lookups walk the child and component lists in order and
 * return the first match or null.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace rv {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_.OnActiveChanged(*this);
}

SceneObject* SceneObject::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // For "a/b", head is "a" and the rest is "b". Siblings may share a name, so an "a" without a
    // "b" is passed over and the next "a" is tried.
    for (SceneObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string::npos) return child;
        if (SceneObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Hanging an object below itself or its own descendant would close a cycle, and walks up the
    // parents would never end, so such calls are ignored.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    // Taken while the old parent is still linked, to be restored under the new one.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    // The bodies it leaves and the bodies it joins gather their colliders again.
    runtime_.GetContacts().MarkBodiesHolding(*this);
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.MarkWorldStale();
    runtime_.GetContacts().MarkBodiesHolding(*this);
    runtime_.Drawing().HierarchyChanged();

    if (keepWorldPose) {
        transform_.SetPose(position, rotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1);
        // World scale 6 under a parent of scale 2 gives local 3; a zero parent scale keeps the
        // world value instead of dividing by zero.
        auto safeDivide = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                                  safeDivide(scale.z, parentScale.z)});
    }
    // activeSelf_ has not changed, but activity in the hierarchy depends on the parent too.
    runtime_.OnActiveChanged(*this);
}

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    runtime_.Drawing().HierarchyChanged();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    runtime_.Drawing().HierarchyChanged();
    Component* raw = component.get();
    raw->object_ = this;
    // Room for the few components an object carries, taken at once rather than by doubling.
    constexpr size_t kComponentsReserved = 4;
    if (components_.capacity() == 0) components_.reserve(kComponentsReserved);
    components_.push_back(std::move(component));
    // Comes last, so that the runtime finds the component linked to its object and already listed.
    runtime_.OnAttached(*raw);
    return raw;
}

Component* SceneObject::FirstWithUiRole(uint8_t role) const {
    for (const auto& c : components_)
        if (c->UiRoles() & role) return c.get();
    return nullptr;
}

}  // namespace rv
