#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/MeshChunks.h"

namespace rv {

class Mesh;
class MeshRenderer;

// Meshes on the GPU, uploaded once per mesh version: a mesh is sent again only after it was
// edited, and its buffers are freed some frames after the last owner of the mesh let it go.
class GpuMeshCache {
public:
    struct Range {
        GLsizei first = 0, count = 0;
        // The sub-mesh's chunks in GpuMesh::chunks; none when it is drawn whole.
        GLsizei firstChunk = 0, chunkCount = 0;
    };
    // A mesh chunk's indices in the index buffer and the sphere round it, in the mesh's space.
    struct Chunk {
        GLsizei first = 0, count = 0;
        glm::vec3 centre{0};
        float radius = 0;
    };
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        unsigned version = 0;
        std::vector<Range> subMeshes;
        std::vector<Chunk> chunks;
        glm::vec3 boundsMin{0}, boundsMax{0};  // in the mesh's own space
        std::weak_ptr<const Mesh> owner;
    };

    GpuMeshCache();
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    // The uploaded form of a mesh, uploading it first when it is new or changed since.
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // The same for a renderer's mesh, found through the renderer's note of where it was kept
    // while that note holds: a level draws from a thousand renderers or more, and looking each
    // one's mesh up waits on memory.
    const GpuMesh& Get(const MeshRenderer& renderer);
    // Frees the buffers of meshes nobody holds any more; cheap enough to call every frame.
    void ForgetReleased();
    size_t Size() const { return meshes_.size(); }
    unsigned Uploads() const { return uploads_; }  // since the cache was made

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void UploadChunks(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);
    static bool NeedsUpload(const Mesh& mesh, const GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<MeshChunks::Chunk> chunkScratch_;
    unsigned framesSinceSweep_ = 0;
    unsigned uploads_ = 0;
    // Renderers' notes hold while this stays: taken afresh, unlike any cache's before, when the
    // cache is made and whenever it frees an entry.
    uint64_t epoch_;
};

}  // namespace rv
