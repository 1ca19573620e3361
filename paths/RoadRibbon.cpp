#include "paths/RoadRibbon.h"

#include <array>
#include <vector>

namespace rv {

namespace {
// The eight corners made at every path vertex: each face of the slab has its own pair.
enum Corner : uint32_t {
    kTopLeft, kTopRight,            // road surface
    kBottomRight, kBottomLeft,      // underside
    kLeftBottom, kLeftTop,          // left side
    kRightTop, kRightBottom,        // right side
};

struct FaceStrip {
    int subMesh;
    Corner first, second;  // across the face, so that forward × (second − first) is its normal
};

constexpr std::array<FaceStrip, 4> kStrips = {{
    {RoadRibbon::kRoadSurface, kTopLeft, kTopRight},
    {RoadRibbon::kUnderside, kBottomRight, kBottomLeft},
    {RoadRibbon::kSides, kLeftBottom, kLeftTop},
    {RoadRibbon::kSides, kRightTop, kRightBottom},
}};

struct RibbonBuffers {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Mesh::IndexList> subMeshes = std::vector<Mesh::IndexList>(3);

    void AddCorner(const glm::vec3& position, const glm::vec3& normal, float u, float v) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.emplace_back(u, v);
    }

    // Two triangles between path vertex `vertex` and the next, wound to face the strip's normal.
    void AddQuads(uint32_t vertex) {
        const uint32_t here = vertex * RoadRibbon::kVerticesPerPathVertex;
        const uint32_t next = here + RoadRibbon::kVerticesPerPathVertex;
        for (const FaceStrip& strip : kStrips) {
            Mesh::IndexList& indices = subMeshes[static_cast<size_t>(strip.subMesh)];
            indices.insert(indices.end(), {here + strip.first, next + strip.first, next + strip.second,
                                           here + strip.first, next + strip.second, here + strip.second});
        }
    }
};
}  // namespace

void RoadRibbon::Build(const VertexPath& path, const glm::mat4& worldToLocal, Mesh& mesh) const {
    const glm::mat3 normalToLocal = glm::transpose(glm::inverse(glm::mat3(worldToLocal)));
    auto localDirection = [&](const glm::vec3& world) { return glm::normalize(normalToLocal * world); };
    const size_t vertexCount = static_cast<size_t>(path.VertexCount());

    RibbonBuffers buffers;
    buffers.positions.reserve(vertexCount * kVerticesPerPathVertex);
    buffers.normals.reserve(vertexCount * kVerticesPerPathVertex);
    buffers.uvs.reserve(vertexCount * kVerticesPerPathVertex);
    for (auto& indices : buffers.subMeshes) indices.reserve(vertexCount * 12);

    for (int i = 0; i < path.VertexCount(); ++i) {
        const glm::quat& rotation = path.Rotation(i);
        const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
        const glm::vec3 up = flattenSurface ? glm::vec3(0, 1, 0) : rotation * glm::vec3(0, 1, 0);
        const glm::vec3 centre = path.Point(i);
        const glm::vec3 halfAcross = right * (width * 0.5f), depth = up * thickness;
        const std::array<glm::vec3, 4> edges = {centre - halfAcross, centre + halfAcross,
                                                centre + halfAcross - depth, centre - halfAcross - depth};
        auto local = [&](const glm::vec3& world) { return glm::vec3(worldToLocal * glm::vec4(world, 1.0f)); };
        const glm::vec3 topLeft = local(edges[0]), topRight = local(edges[1]);
        const glm::vec3 bottomRight = local(edges[2]), bottomLeft = local(edges[3]);
        const glm::vec3 localUp = localDirection(up), localRight = localDirection(right);
        const float v = path.DistanceAtVertex(i);

        // In the order of Corner.
        buffers.AddCorner(topLeft, localUp, 0, v);
        buffers.AddCorner(topRight, localUp, 1, v);
        buffers.AddCorner(bottomRight, -localUp, 0, v);
        buffers.AddCorner(bottomLeft, -localUp, 1, v);
        buffers.AddCorner(bottomLeft, -localRight, 0, v);
        buffers.AddCorner(topLeft, -localRight, 1, v);
        buffers.AddCorner(topRight, localRight, 0, v);
        buffers.AddCorner(bottomRight, localRight, 1, v);
        if (i + 1 < path.VertexCount()) buffers.AddQuads(static_cast<uint32_t>(i));
    }

    mesh.SetPositions(std::move(buffers.positions));
    mesh.SetNormals(std::move(buffers.normals));
    mesh.SetColours({});
    mesh.SetUvs(std::move(buffers.uvs));
    mesh.SetSubMeshes(std::move(buffers.subMeshes));
}

}  // namespace rv
