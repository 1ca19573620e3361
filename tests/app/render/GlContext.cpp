/*
 * Opens a hidden window with an OpenGL ES 3.0 context and reads back what is drawn into its
 * picture. If a step of the constructor fails it returns early and leaves the picture empty, which
 * Ready() reports, so tests ask that before making any GL call.
 */
#include "tests/app/render/GlContext.h"

#include <GLFW/glfw3.h>

namespace rv::test {

GlContext::GlContext(glm::ivec2 size) : size_(size) {
    if (!glfwInit()) return;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(size.x, size.y, "render test", nullptr, nullptr);
    if (!window_) return;
    glfwMakeContextCurrent(window_);
    picture_.emplace(size);
}

GlContext::~GlContext() {
    if (window_) {
        picture_.reset();  // while its context is still current
        glfwDestroyWindow(window_);
    }
    // This ends GLFW for the whole process, so two of these contexts must not overlap in time.
    glfwTerminate();
}

void GlContext::Clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

glm::ivec4 GlContext::Pixel(int x, int y) {
    unsigned char rgba[4] = {};
    // GL counts rows from the bottom: with a height of 96, y = 0 reads row 95.
    glReadPixels(x, size_.y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::vector<unsigned char> GlContext::Pixels() {
    std::vector<unsigned char> rgba(size_t(size_.x) * size_t(size_.y) * 4);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace rv::test
