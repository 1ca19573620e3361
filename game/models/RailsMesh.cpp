/*
 * Turns a track path into one mesh of sleepers and rails. Build samples the path at regular
 * distances with FrameAt, and Slab and Rail turn the frames into quads that a MeshWriter collects.
 * The writer keeps one vertex list for both sub-meshes and an index list for each; Finish moves
 * them out into the mesh, so a writer serves for one mesh only. Both loops run from the start of
 * the track to its end, which keeps neighbouring triangles together in each list.
 */
#include "game/models/RailsMesh.h"

#include <glm/gtc/quaternion.hpp>

#include "paths/PathMeshCache.h"
#include "paths/VertexPath.h"

namespace rv {

namespace {
// About 15 m of sleepers (ten triangles every 0.8 m) or of rails (twelve a metre) a chunk.
constexpr uint32_t kTrianglesPerChunk = 192;

class MeshWriter {
public:
    // Room for every quad of each sub-mesh up front: a long track has tens of thousands of them.
    void Reserve(size_t sleeperQuads, size_t railQuads) {
        positions.reserve(4 * (sleeperQuads + railQuads));
        normals.reserve(4 * (sleeperQuads + railQuads));
        subMeshes[0].reserve(6 * sleeperQuads);
        subMeshes[1].reserve(6 * railQuads);
    }

    // A quad from four corners in order round its edge, facing `normal` whichever way they wind.
    void Quad(int subMesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& normal) {
        // Taken before the corners are added: where this quad's vertices begin in the list both
        // sub-meshes share.
        const auto first = static_cast<uint32_t>(positions.size());
        for (const glm::vec3& p : {a, b, c, d}) {
            positions.push_back(p);
            normals.push_back(normal);
        }
        auto& indices = subMeshes[static_cast<size_t>(subMesh)];
        // If the cross product points away from `normal`, the second order reverses both
        // triangles. Corners (0,0,0), (1,0,0), (1,0,1) give (0,-1,0), so a quad meant to face up
        // is reversed.
        const bool facesNormal = glm::dot(glm::cross(b - a, c - a), normal) >= 0;
        const uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        for (uint32_t i : order[facesNormal ? 0 : 1]) indices.push_back(first + i);
    }

    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetSubMeshes({std::move(subMeshes[0]), std::move(subMeshes[1])});
        mesh->CutIntoChunks(kTrianglesPerChunk);
        return mesh;
    }

    std::vector<glm::vec3> positions, normals;
    Mesh::IndexList subMeshes[2];
};

// `forward` and `right` follow the path's rotation, but heights are measured along kUp whatever
// that rotation is.
struct Frame {
    glm::vec3 centre, forward, right;
};

Frame FrameAt(const VertexPath& track, float distance) {
    const glm::quat facing = track.RotationAtDistance(distance, EndOfPathInstruction::Stop);
    return {track.PointAtDistance(distance, EndOfPathInstruction::Stop), facing * glm::vec3(0, 0, 1),
            facing * glm::vec3(1, 0, 0)};
}

constexpr glm::vec3 kUp{0, 1, 0};

// A flat slab with its top and its four sides; the underside lies on the bed and is never seen.
void Slab(MeshWriter& out, int subMesh, const Frame& f, float halfAcross, float halfAlong, float height) {
    const glm::vec3 across = f.right * halfAcross, along = f.forward * halfAlong, up = kUp * height;
    const glm::vec3 c[4] = {f.centre - across - along, f.centre + across - along, f.centre + across + along,
                            f.centre - across + along};
    out.Quad(subMesh, c[0] + up, c[1] + up, c[2] + up, c[3] + up, kUp);
    // Side i runs from corner i to the next, so this order must match that of the corners above.
    const glm::vec3 outward[4] = {-f.forward, f.right, f.forward, -f.right};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 &p = c[i], &q = c[(i + 1) % 4];
        out.Quad(subMesh, p, q, q + up, p + up, outward[i]);
    }
}

// One straight piece of one rail: a top and two flanks, without underside or end faces. Both
// flanks take their normals from the `from` frame.
void Rail(MeshWriter& out, const Frame& from, const Frame& to, float offset, const RailsMesh::Shape& shape,
          float base) {
    const float half = shape.railWidth * 0.5f;
    const glm::vec3 up = kUp * (base + shape.railHeight), bottom = kUp * base;
    auto edge = [&](const Frame& f, float side) { return f.centre + f.right * (offset + side * half); };
    const glm::vec3 l0 = edge(from, -1), r0 = edge(from, 1), l1 = edge(to, -1), r1 = edge(to, 1);
    out.Quad(1, l0 + up, r0 + up, r1 + up, l1 + up, kUp);
    out.Quad(1, r0 + bottom, r1 + bottom, r1 + up, r0 + up, from.right);
    out.Quad(1, l0 + bottom, l1 + bottom, l1 + up, l0 + up, -from.right);
}
}  // namespace

std::shared_ptr<Mesh> RailsMesh::Build(const VertexPath& track, const Shape& shape) {
    MeshWriter out;
    const float length = track.Length();
    constexpr size_t kQuadsPerSleeper = 5, kQuadsPerRailStep = 2 * 3;  // a slab's top and sides; two rails
    // Slightly generous counts: a track 9.5 long with the default spacing reserves room for 13
    // sleepers and lays 12.
    out.Reserve(kQuadsPerSleeper * static_cast<size_t>(length / shape.sleeperSpacing + 2),
                kQuadsPerRailStep * static_cast<size_t>(length / shape.railStep + 2));
    // The spacing, like the rail step below, must be above zero, or the loop never reaches the
    // end.
    for (float d = shape.sleeperSpacing * 0.5f; d < length; d += shape.sleeperSpacing)
        Slab(out, 0, FrameAt(track, d), shape.sleeperLength * 0.5f, shape.sleeperDepth * 0.5f, shape.sleeperHeight);
    Frame previous = FrameAt(track, 0);
    // The step that reaches or passes the end is cut back to it and is the last: a track 9.5 long
    // gets nine pieces of 1 and one of 0.5. Each piece starts from the frame where the one before
    // ended, so no gaps open between them.
    for (float d = shape.railStep;; d += shape.railStep) {
        const Frame next = FrameAt(track, std::min(d, length));
        for (float side : {-1.0f, 1.0f})
            Rail(out, previous, next, side * shape.gauge * 0.5f, shape, shape.sleeperHeight);
        previous = next;
        if (d >= length) break;
    }
    return out.Finish();
}

std::shared_ptr<Mesh> RailsMesh::Shared(const std::shared_ptr<const VertexPath>& track, const Shape& shape) {
    return PathMeshCache::Built(track, shape, &RailsMesh::Build);
}

}  // namespace rv
