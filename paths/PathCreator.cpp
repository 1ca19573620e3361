#include "paths/PathCreator.h"

#include <algorithm>

#include "engine/Transform.h"
#include "paths/VertexPathCache.h"

namespace rv {

const VertexPath& PathCreator::Path() { return *SharedPath(); }

const std::shared_ptr<const VertexPath>& PathCreator::SharedPath() {
    if (!vertexPath_) Resample();
    return vertexPath_;
}

// The object's pose is final once it comes to life, so sample here rather than at the first
// physics step; a path already sampled in that pose (a builder asked for it) is kept.
void PathCreator::Awake() {
    if (!vertexPath_ || sampledWith_ != GetTransform().LocalToWorld()) Resample();
}

void PathCreator::NotifyPathModified() {
    Resample();
    std::erase_if(listeners_, [](const Listener& listener) { return listener.Gone(); });
    // A listener may join or leave while being told; those changes count from the next notification.
    const std::vector<Listener> toTell = listeners_;
    for (const Listener& listener : toTell) {
        const bool stillJoined =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == listener.id; });
        if (stillJoined && !listener.Gone()) listener.onPathUpdated();
    }
}

PathCreator::ListenerId PathCreator::JoinPathUpdated(const Component& listener, std::function<void()> onPathUpdated) {
    return AddListener({0, std::move(onPathUpdated), true, listener.LifetimeToken()});
}

PathCreator::ListenerId PathCreator::JoinPathUpdated(std::function<void()> onPathUpdated) {
    return AddListener({0, std::move(onPathUpdated), false, {}});
}

void PathCreator::LeavePathUpdated(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

int PathCreator::PathUpdatedListenerCount() const {
    return static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& listener) { return !listener.Gone(); }));
}

PathCreator::ListenerId PathCreator::AddListener(Listener listener) {
    listener.id = nextListenerId_++;
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
}

void PathCreator::Resample() {
    sampledWith_ = GetTransform().LocalToWorld();
    vertexPath_ = VertexPathCache::Sampled(bezierPath, vertexSpacing, maxAngleErrorDegrees, sampledWith_);
}

}  // namespace rv
