#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include <GLES3/gl3.h>

#include "app/render/PictureFramebuffer.h"

struct GLFWwindow;

namespace rv::test {

// An OpenGL ES 3.0 context in a hidden window, drawing into an offscreen picture the tests
// read back. Needs a display: these tests run under xvfb-run.
class GlContext {
public:
    explicit GlContext(glm::ivec2 size);
    ~GlContext();
    bool Ready() const { return picture_ && picture_->Complete(); }
    glm::ivec2 Size() const { return size_; }
    void Clear();
    // The colour at a pixel counted from the top-left, as a window shows it.
    glm::ivec4 Pixel(int x, int y);
    // Every pixel's RGBA, rows bottom-up as GL reads them.
    std::vector<unsigned char> Pixels();

private:
    GLFWwindow* window_ = nullptr;
    std::optional<PictureFramebuffer> picture_;
    glm::ivec2 size_;
};

}  // namespace rv::test
