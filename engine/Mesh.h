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
// A long mesh laid along the track may also be cut into chunks: runs of one sub-mesh's
// triangles that lie together, each with the box round it, so the renderer leaves out what is
// behind the camera or round the next bend instead of drawing a whole level's rails every frame.
class Mesh {
public:
    using IndexList = std::vector<uint32_t>;
    struct Chunk {
        int subMesh = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // within the sub-mesh's index list
        glm::vec3 boundsMin{0}, boundsMax{0};     // in the mesh's own space
    };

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
    // Empty unless the mesh was cut; sub-mesh by sub-mesh, each sub-mesh's chunks in order.
    const std::vector<Chunk>& Chunks() const { return chunks_; }

    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColours(std::vector<glm::vec4> colours);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetSubMeshes(std::vector<IndexList> subMeshes);
    void Clear();
    // Cuts every sub-mesh into runs of up to `trianglesPerChunk` triangles, in the order they
    // were written: chunks that lie together only where the triangles were written along a
    // path, as the track's builders do. Any later edit of the vertices or sub-meshes uncuts it.
    void CutIntoChunks(uint32_t trianglesPerChunk);

private:
    void MarkChanged() { ++version_; }
    void Uncut() {
        chunks_.clear();
        MarkChanged();
    }

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> colours_;
    std::vector<glm::vec2> uvs_;
    std::vector<IndexList> subMeshes_;
    std::vector<Chunk> chunks_;
    unsigned version_ = 0;
};

}  // namespace rv
