#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

// Triangle geometry as plain data: per-vertex positions, normals, colours and texture
// coordinates, and one index list per sub-mesh (three indices a triangle; each sub-mesh gets
// its own material). Front faces: cross(b - a, c - a) points along the face's outward normal.
// Every change bumps Version(), so the renderer uploads a mesh once and again only when edited.
//
// A long mesh laid along the track may also be cut into chunks: runs of a fixed number of one
// sub-mesh's triangles, in the order they were written. The renderer finds each chunk's box
// when it uploads the mesh (MeshChunks) and leaves out what is behind the camera or round the
// next bend; the simulator, which draws nothing, pays nothing for it.
class Mesh {
public:
    using IndexList = std::vector<uint32_t>;

    const std::vector<glm::vec3>& Positions() const { return positions_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    // Empty when the mesh has no vertex colours and takes its material's colour alone.
    const std::vector<glm::vec4>& Colours() const { return colours_; }
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    const std::vector<IndexList>& SubMeshes() const { return subMeshes_; }
    const IndexList& SubMesh(int index) const { return subMeshes_.at(static_cast<size_t>(index)); }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    int VertexCount() const { return static_cast<int>(positions_.size()); }
    unsigned Version() const { return version_; }
    // 0 while the mesh is drawn whole.
    uint32_t TrianglesPerChunk() const { return trianglesPerChunk_; }

    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColours(std::vector<glm::vec4> colours);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetSubMeshes(std::vector<IndexList> subMeshes);
    // Clears the vertices, the sub-meshes and the cut.
    void Clear();
    // Cuts every sub-mesh into runs of `trianglesPerChunk` triangles (0: uncut). Chunks lie
    // together only where the triangles were written along a path, as the track's builders do.
    void CutIntoChunks(uint32_t trianglesPerChunk);

private:
    void MarkChanged() { ++version_; }

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> colours_;
    std::vector<glm::vec2> uvs_;
    std::vector<IndexList> subMeshes_;
    uint32_t trianglesPerChunk_ = 0;
    unsigned version_ = 0;
};

}  // namespace rv
