/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address, and refills it when the
 * mesh's version changes. A renderer carries a note pointing straight at its entry, which spares
 * the map lookup while the cache's epoch stands. Entries hold their mesh weakly, so the cache
 * keeps no mesh alive; ForgetReleased frees the buffers of dead ones and moves the epoch on, which
 * voids all notes at once.
 */
#include "app/render/GpuMeshCache.h"

#include <atomic>

#include "app/render/VertexLayout.h"
#include "engine/Mesh.h"
#include "engine/MeshChunks.h"
#include "engine/MeshRenderer.h"

namespace rv {

namespace {
constexpr unsigned kFramesBetweenSweeps = 120;
constexpr int kFloatsPerVertex = 10;  // position, normal, colour

// Epochs are never handed out twice in a process, so a note left by a cache that is gone, or
// from before an entry was freed, never matches.
uint64_t NewEpoch() {
    // Counting starts at 1, so a note with epoch 0 matches no cache; the atomic keeps epochs
    // unique across threads.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

GpuMeshCache::GpuMeshCache() : epoch_(NewEpoch()) {}

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    auto [it, isNew] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // Renewing the owner matters when a new mesh sits at a dead one's address: the old entry is
    // found and its buffers are reused for the new data.
    if (isNew || NeedsUpload(*mesh, gpu)) {
        gpu.owner = mesh;
        Upload(*mesh, gpu);
    }
    return gpu;
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const MeshRenderer& renderer) {
    MeshRenderer::UploadNote& note = renderer.uploadNote;
    const Mesh* mesh = renderer.mesh.get();
    if (note.epoch == epoch_ && note.mesh == mesh) {
        // The entry is where the note says (entries stay put until freed, and freeing one moves
        // the epoch on), but its mesh may have been edited, or freed and another made in its place.
        GpuMesh& gpu = *static_cast<GpuMesh*>(note.uploaded);
        if (!NeedsUpload(*mesh, gpu)) return gpu;
    }
    const GpuMesh& gpu = Get(renderer.mesh);
    // Written after the lookup, which may have created the entry or refilled it, so the next call
    // can skip the map.
    note = {epoch_, mesh, const_cast<GpuMesh*>(&gpu)};
    return gpu;
}

bool GpuMeshCache::NeedsUpload(const Mesh& mesh, const GpuMesh& gpu) {
    // The version alone is not enough: a new mesh at a freed address could carry the same number,
    // and the expired owner gives it away.
    return gpu.version != mesh.Version() || gpu.owner.expired();
}

void GpuMeshCache::ForgetReleased() {
    // 119 calls return at once and the 120th sweeps, so a dead mesh's buffers may linger that
    // long.
    if (++framesSinceSweep_ < kFramesBetweenSweeps) return;
    framesSinceSweep_ = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
            // Notes may still point at the erased entry; a new epoch makes the fast path reject
            // them before it follows the pointer.
            epoch_ = NewEpoch();
        } else {
            ++it;
        }
    }
}

// Flattens the mesh into one vertex and one index buffer, with each sub-mesh a range of the
// latter. Missing normals become straight up and missing colours white; an empty mesh gets zero
// bounds.
void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& colours = mesh.Colours();
    const size_t count = positions.size();
    vertexScratch_.resize(count * kFloatsPerVertex);
    gpu.boundsMin = count ? positions[0] : glm::vec3(0);
    gpu.boundsMax = gpu.boundsMin;
    for (size_t i = 0; i < count; ++i) {
        float* v = &vertexScratch_[i * kFloatsPerVertex];
        const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < colours.size() ? colours[i] : glm::vec4(1);
        const float values[kFloatsPerVertex] = {
            positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.x, c.y, c.z, c.w};
        std::copy(values, values + kFloatsPerVertex, v);
        gpu.boundsMin = glm::min(gpu.boundsMin, positions[i]);
        gpu.boundsMax = glm::max(gpu.boundsMax, positions[i]);
    }
    indexScratch_.clear();
    gpu.subMeshes.clear();
    for (const auto& list : mesh.SubMeshes()) {
        gpu.subMeshes.push_back({static_cast<GLsizei>(indexScratch_.size()), static_cast<GLsizei>(list.size())});
        for (uint32_t index : list)
            if (index < count)
                indexScratch_.push_back(index);
            else
                --gpu.subMeshes.back().count;  // a broken index would read past the buffer
    }
    // Must follow the loop above, because it compares the finished range counts with the source
    // lists.
    UploadChunks(mesh, gpu);

    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to happen while the array is bound, and the
    // array is unbound first afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexScratch_.size() * sizeof(uint32_t)), indexScratch_.data(),
                 GL_STATIC_DRAW);
    VertexLayout::Floats({{VertexLayout::kPosition, 3}, {VertexLayout::kNormal, 3}, {VertexLayout::kColour, 4}});
    glBindVertexArray(0);
    gpu.version = mesh.Version();
    ++uploads_;
}

void GpuMeshCache::UploadChunks(const Mesh& mesh, GpuMesh& gpu) {
    gpu.chunks.clear();
    const auto& lists = mesh.SubMeshes();
    MeshChunks::Find(mesh, chunkScratch_);
    for (const MeshChunks::Chunk& chunk : chunkScratch_) {
        const auto subMesh = static_cast<size_t>(chunk.subMesh);
        Range& range = gpu.subMeshes[subMesh];
        // A sub-mesh that lost broken indices no longer lines up with its chunks: drawn whole.
        if (size_t(range.count) != lists[subMesh].size()) continue;
        // A sub-mesh stores its chunks as a first and a count, so they must arrive one after
        // another, not mixed with another sub-mesh's.
        if (range.chunkCount == 0) range.firstChunk = static_cast<GLsizei>(gpu.chunks.size());
        ++range.chunkCount;
        const glm::vec3 centre = 0.5f * (chunk.boundsMin + chunk.boundsMax);
        // Chunk starts become absolute: index 96 of a range starting at 300 is stored as 396. The
        // radius reaches the box's corner, so a 2 x 2 x 1 box gets 1.5.
        gpu.chunks.push_back({range.first + static_cast<GLsizei>(chunk.firstIndex),
                              static_cast<GLsizei>(chunk.indexCount), centre, glm::length(chunk.boundsMax - centre)});
    }
}

// Needs the GL context current, also when the destructor calls it. GL ignores names of 0, and
// resetting the entry leaves no stale ones behind.
void GpuMeshCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

}  // namespace rv
