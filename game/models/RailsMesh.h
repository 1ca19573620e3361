#pragma once
#include <memory>

#include "engine/Mesh.h"

namespace rv {

class VertexPath;

// The sleepers and the two rails laid on the track bed, as one mesh in the track's own space:
// sub-mesh 0 the sleepers, sub-mesh 1 the rails. A whole level's worth is a few thousand
// vertices drawn in two calls, where a part per sleeper would be hundreds of draws; it comes cut
// into chunks along the track so that only the stretch in view is drawn.
class RailsMesh {
public:
    struct Shape {
        float gauge = 1.1f;  // between the rails' centres
        float railWidth = 0.12f;
        float railHeight = 0.12f;
        float sleeperLength = 1.8f;  // across the track
        float sleeperDepth = 0.28f;  // along the track
        float sleeperHeight = 0.06f;
        float sleeperSpacing = 0.8f;
        float railStep = 1.0f;  // how finely the rails follow the curve
    };

    static std::shared_ptr<Mesh> Build(const VertexPath& track, const Shape& shape);
    // The mesh built before for this very track and shape (a level reloaded), else a new one, kept
    // for next time (PathMeshCache). Shared: never edited.
    static std::shared_ptr<Mesh> Shared(const std::shared_ptr<const VertexPath>& track, const Shape& shape);
};

}  // namespace rv
