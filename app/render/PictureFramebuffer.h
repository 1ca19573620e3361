#pragma once
#include <glm/glm.hpp>

#include <GLES3/gl3.h>

namespace rv {

// A colour picture of its own that the current GL context draws into instead of a window:
// bound, with the viewport set to it, from construction on. For drawing with no window to show
// it (the icons at build time, the renderer's tests).
class PictureFramebuffer {
public:
    explicit PictureFramebuffer(glm::ivec2 size);
    ~PictureFramebuffer();
    PictureFramebuffer(const PictureFramebuffer&) = delete;
    PictureFramebuffer& operator=(const PictureFramebuffer&) = delete;

    // Whether GL can draw into it.
    bool Complete() const { return complete_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0;
    bool complete_ = false;
};

}  // namespace rv
