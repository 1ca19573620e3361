#pragma once
#include <vector>

#include <glm/glm.hpp>

#include <GLES3/gl3.h>

struct GLFWwindow;

namespace rv::test {

// An OpenGL ES 3.0 context in a hidden window, drawing into an offscreen picture the tests
// read back. Needs a display: these tests run under xvfb-run.
class GlContext {
public:
    explicit GlContext(glm::ivec2 size);
    ~GlContext();
    bool Ready() const { return framebuffer_ != 0; }
    glm::ivec2 Size() const { return size_; }
    void Clear();
    // The colour at a pixel counted from the top-left, as a window shows it.
    glm::ivec4 Pixel(int x, int y);

private:
    GLFWwindow* window_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0;
    glm::ivec2 size_;
};

}  // namespace rv::test
