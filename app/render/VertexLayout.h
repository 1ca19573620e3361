#pragma once
#include <initializer_list>

#include <GLES3/gl3.h>

namespace rv {

// Interleaved float attributes in the bound vertex buffer, one call per vertex array instead
// of a column of glVertexAttribPointer lines in every pass.
class VertexLayout {
public:
    static constexpr GLuint kPosition = 0, kNormal = 1, kColour = 2, kExtra = 3, kExtra2 = 4;
    struct Attribute {
        GLuint slot;
        GLint floats;
    };

    static void Floats(std::initializer_list<Attribute> attributes) {
        GLint stride = 0;
        for (const Attribute& a : attributes) stride += a.floats;
        GLint offset = 0;
        for (const Attribute& a : attributes) {
            glEnableVertexAttribArray(a.slot);
            glVertexAttribPointer(a.slot, a.floats, GL_FLOAT, GL_FALSE, stride * GLsizei(sizeof(float)),
                                  reinterpret_cast<const void*>(static_cast<intptr_t>(offset) * sizeof(float)));
            offset += a.floats;
        }
    }
};

}  // namespace rv
