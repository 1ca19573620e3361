/*
 * Passes a component's calls on to its scene object and that object's runtime; of these, only the
 * enabled switch and its query work before an object is attached.
 */
#include "engine/Component.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace rv {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is no runtime to tell, so just the flag changes.
    if (object_) object_->GetRuntime().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return GetRuntime().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    GetRuntime().Sequences().Stop(handle);
    // Resets the caller's own handle, so it no longer refers to the stopped sequence.
    handle = {};
}

void Component::StopAllSequences() { GetRuntime().Sequences().StopAllOf(*this); }

}  // namespace rv
