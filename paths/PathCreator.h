#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "paths/BezierPath.h"
#include "paths/VertexPath.h"

namespace rv {

// The path component a level's track and platform carry. `bezierPath` is written in the
// object's own space; the sampled `Path()` is in the world, so followers and coins can be placed
// with world positions directly.
//
// Whoever cares about the path changing joins the path-updated notification. After editing
// `bezierPath` (or moving the object) call `NotifyPathModified()`: it samples again and tells
// every listener, in the order they joined.
class PathCreator : public Component {
public:
    using ListenerId = int;

    PathCreator() = default;
    explicit PathCreator(BezierPath path) : bezierPath(std::move(path)) {}

    BezierPath bezierPath;
    float vertexSpacing = VertexPath::kDefaultVertexSpacing;
    float maxAngleErrorDegrees = VertexPath::kDefaultMaxAngleErrorDegrees;

    // Sampled on first use; the cached one after that.
    const VertexPath& Path();
    // The same path, for what is built from it and kept while it lives (PathMeshCache).
    const std::shared_ptr<const VertexPath>& SharedPath();

    void NotifyPathModified();

    // A listener that is a component is dropped once that component is destroyed, so a train from
    // an earlier run is never called. Joining returns the id that leaving takes.
    ListenerId JoinPathUpdated(const Component& listener, std::function<void()> onPathUpdated);
    ListenerId JoinPathUpdated(std::function<void()> onPathUpdated);
    void LeavePathUpdated(ListenerId id);
    int PathUpdatedListenerCount() const;

    void Awake() override;

private:
    struct Listener {
        ListenerId id;
        std::function<void()> onPathUpdated;
        bool tiedToComponent;
        std::weak_ptr<char> componentLifetime;

        bool Gone() const { return tiedToComponent && componentLifetime.expired(); }
    };

    ListenerId AddListener(Listener listener);
    void Resample();

    std::shared_ptr<const VertexPath> vertexPath_;  // shared with every path sampled the same way
    glm::mat4 sampledWith_{1.0f};                   // the object's pose the vertex path was sampled in
    std::vector<Listener> listeners_;
    ListenerId nextListenerId_ = 1;
};

}  // namespace rv
