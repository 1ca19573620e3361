#pragma once
#include <optional>
#include <stdexcept>

#include <glm/glm.hpp>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include "app/render/PictureFramebuffer.h"

namespace rv {

// An OpenGL ES 3.0 context with no window and no display, through Mesa's surfaceless EGL
// platform, drawing into a picture of its own: for drawing at build time, where there is no
// screen. Throws runtime_error, saying what is missing, when no such context can be made.
class OffscreenGl {
public:
    explicit OffscreenGl(glm::ivec2 size);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    glm::ivec2 Size() const { return size_; }

private:
    void MakeContext();

    glm::ivec2 size_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::optional<PictureFramebuffer> picture_;
};

}  // namespace rv
