#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

class Mesh;

// The chunks a cut mesh falls into, each with the box round its triangles, so that the
// renderer can test them against the view one by one.
class MeshChunks {
public:
    struct Chunk {
        int subMesh = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // within the sub-mesh's index list
        glm::vec3 boundsMin{0}, boundsMax{0};     // in the mesh's own space
    };

    // Fills `chunks` (emptied first) sub-mesh by sub-mesh, each sub-mesh's chunks in order; none
    // for a mesh that is not cut. An index past the vertices counts for no box.
    static void Find(const Mesh& mesh, std::vector<Chunk>& chunks);
};

}  // namespace rv
