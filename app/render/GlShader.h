#pragma once
#include <GLES3/gl3.h>

namespace rv {

// One linked GLSL ES 3.00 program. Attribute slots are bound by the caller's layout
// qualifiers, so a program needs nothing but its two sources.
class GlShader {
public:
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // The fragment stage of everything coloured per vertex: the colour as it arrives.
    static constexpr const char* kVertexColourFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour; })";

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace rv
