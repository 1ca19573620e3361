/*
 * Vertices gather in a CPU-side list and reach GL as one fresh buffer per upload, drawn as
 * triangles. Draw does both steps, while a caller using runs must call Upload before DrawRange,
 * and the list stays filled until Clear.
 */
#include "app/render/DynamicQuads.h"

namespace rv {

DynamicQuads::DynamicQuads(std::initializer_list<VertexLayout::Attribute> layout, std::size_t reserveQuads) {
    for (const auto& a : layout) floatsPerVertex_ += a.floats;
    floats_.reserve(reserveQuads * 6 * std::size_t(floatsPerVertex_));
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    VertexLayout::Floats(layout);
    glBindVertexArray(0);
}

DynamicQuads::~DynamicQuads() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void DynamicQuads::Draw() {
    if (floats_.empty()) return;
    Upload();
    // The list's length gives the vertex count: at 9 floats a vertex, one quad is 54 floats, so 54
    // / 9 = 6 vertices.
    DrawRange(0, GLsizei(floats_.size()) / floatsPerVertex_);
}

void DynamicQuads::Upload() {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats_.size() * sizeof(float)), floats_.data(), GL_STREAM_DRAW);
}

void DynamicQuads::DrawRange(GLint firstVertex, GLsizei vertices) {
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, firstVertex, vertices);
}

}  // namespace rv
