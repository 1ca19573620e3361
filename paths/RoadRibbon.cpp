#include "paths/RoadRibbon.h"

#include <array>
#include <vector>

namespace rv {

namespace {
// The eight corners made at every path vertex: each face of the slab has its own pair.
enum Corner : uint32_t {
    kTopLeft,
    kTopRight,  // road surface
    kBottomRight,
    kBottomLeft,  // underside
    kLeftBottom,
    kLeftTop,  // left side
    kRightTop,
    kRightBottom,  // right side
};

struct FaceStrip {
    int subMesh;
    Corner first, second;  // across the face, so that forward × (second − first) is its normal
};

// A chunk of road is 16 m of surface or underside (two triangles every half metre) or 8 m of
// the two sides: a few chunks on screen at once, and only a few dozen spheres to test a frame.
constexpr uint32_t kTrianglesPerChunk = 64;

constexpr std::array<FaceStrip, 4> kStrips = {{
    {RoadRibbon::kRoadSurface, kTopLeft, kTopRight},
    {RoadRibbon::kUnderside, kBottomRight, kBottomLeft},
    {RoadRibbon::kSides, kLeftBottom, kLeftTop},
    {RoadRibbon::kSides, kRightTop, kRightBottom},
}};

// Sweeps the slab along a path, one cross-section a path vertex, into mesh buffers.
struct RibbonSweep {
    RibbonSweep(const RoadRibbon& shape, const glm::mat4& worldToLocal) : shape(shape), worldToLocal(worldToLocal) {}

    const RoadRibbon& shape;
    glm::mat4 worldToLocal;
    glm::mat3 normalToLocal = glm::transpose(glm::inverse(glm::mat3(worldToLocal)));
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Mesh::IndexList> subMeshes = std::vector<Mesh::IndexList>(3);

    void Reserve(size_t pathVertices) {
        positions.reserve(pathVertices * RoadRibbon::kVerticesPerPathVertex);
        normals.reserve(pathVertices * RoadRibbon::kVerticesPerPathVertex);
        uvs.reserve(pathVertices * RoadRibbon::kVerticesPerPathVertex);
        for (auto& indices : subMeshes) indices.reserve(pathVertices * 12);
    }

    void AddCrossSection(const VertexPath& path, int vertex) {
        const glm::quat& rotation = path.Rotation(vertex);
        const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
        const glm::vec3 up = shape.flattenSurface ? glm::vec3(0, 1, 0) : rotation * glm::vec3(0, 1, 0);
        const glm::vec3 halfAcross = right * (shape.width * 0.5f), depth = up * shape.thickness;
        const glm::vec3 centre = path.Point(vertex);
        const glm::vec3 topLeft = Local(centre - halfAcross), topRight = Local(centre + halfAcross);
        const glm::vec3 bottomLeft = Local(centre - halfAcross - depth),
                        bottomRight = Local(centre + halfAcross - depth);
        const glm::vec3 localUp = LocalDirection(up), localRight = LocalDirection(right);
        const float v = path.DistanceAtVertex(vertex);
        // In the order of Corner.
        AddCorner(topLeft, localUp, 0, v);
        AddCorner(topRight, localUp, 1, v);
        AddCorner(bottomRight, -localUp, 0, v);
        AddCorner(bottomLeft, -localUp, 1, v);
        AddCorner(bottomLeft, -localRight, 0, v);
        AddCorner(topLeft, -localRight, 1, v);
        AddCorner(topRight, localRight, 0, v);
        AddCorner(bottomRight, localRight, 1, v);
    }

    // Two triangles a face between path vertex `vertex` and the next, wound to face its normal.
    void AddQuads(uint32_t vertex) {
        const uint32_t here = vertex * RoadRibbon::kVerticesPerPathVertex;
        const uint32_t next = here + RoadRibbon::kVerticesPerPathVertex;
        for (const FaceStrip& strip : kStrips) {
            Mesh::IndexList& indices = subMeshes[static_cast<size_t>(strip.subMesh)];
            indices.insert(indices.end(), {here + strip.first, next + strip.first, next + strip.second,
                                           here + strip.first, next + strip.second, here + strip.second});
        }
    }

    void AddCorner(const glm::vec3& position, const glm::vec3& normal, float u, float v) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.emplace_back(u, v);
    }

    glm::vec3 Local(const glm::vec3& world) const { return glm::vec3(worldToLocal * glm::vec4(world, 1.0f)); }
    glm::vec3 LocalDirection(const glm::vec3& world) const { return glm::normalize(normalToLocal * world); }
};
}  // namespace

void RoadRibbon::Build(const VertexPath& path, const glm::mat4& worldToLocal, Mesh& mesh) const {
    RibbonSweep sweep(*this, worldToLocal);
    sweep.Reserve(static_cast<size_t>(path.VertexCount()));
    for (int vertex = 0; vertex < path.VertexCount(); ++vertex) {
        sweep.AddCrossSection(path, vertex);
        if (vertex + 1 < path.VertexCount()) sweep.AddQuads(static_cast<uint32_t>(vertex));
    }
    mesh.SetPositions(std::move(sweep.positions));
    mesh.SetNormals(std::move(sweep.normals));
    mesh.SetColours({});
    mesh.SetUvs(std::move(sweep.uvs));
    mesh.SetSubMeshes(std::move(sweep.subMeshes));
    mesh.CutIntoChunks(kTrianglesPerChunk);
}

}  // namespace rv
