#pragma once
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>

#include "app/render/VertexLayout.h"

namespace rv {

// A vertex buffer refilled every frame with quads of interleaved floats (six vertices each).
// The CPU-side store keeps its capacity, so steady frames allocate nothing.
class DynamicQuads {
public:
    DynamicQuads(std::initializer_list<VertexLayout::Attribute> layout, std::size_t reserveQuads);
    ~DynamicQuads();
    DynamicQuads(const DynamicQuads&) = delete;
    DynamicQuads& operator=(const DynamicQuads&) = delete;

    void Clear() { floats_.clear(); }
    // Appends one vertex's floats; six vertices make a quad (two triangles).
    void Push(std::initializer_list<float> vertex) { floats_.insert(floats_.end(), vertex); }
    // Appends vertices' floats written elsewhere.
    void Append(const float* floats, std::size_t count) { floats_.insert(floats_.end(), floats, floats + count); }
    bool Empty() const { return floats_.empty(); }
    // Uploads what was pushed and draws it as triangles.
    void Draw();
    // The same in two steps, for a caller that draws the vertices in several runs.
    void Upload();
    void DrawRange(GLint firstVertex, GLsizei vertices);

private:
    GLuint vertexArray_ = 0, buffer_ = 0;
    GLsizei floatsPerVertex_ = 0;
    std::vector<float> floats_;
};

}  // namespace rv
