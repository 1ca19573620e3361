#include "app/desktop/GameWindow.h"

#include <GLES3/gl3.h>

#include "app/desktop/GlfwWindow.h"
#include "app/desktop/X11GlxWindow.h"

namespace rv {

GameWindow::GameWindow(glm::ivec2 size, const char* title, bool vsync, ContextPath path) {
    std::string why;
    // Open until the next way in has its own connection, so that the X server does not reset
    // in between.
    XConnection failedAttempt;
    if (path != ContextPath::Egl) {
        try {
            system_ = std::make_unique<X11GlxWindow>(size, title, vsync, input_, &failedAttempt);
        } catch (const NoDisplay&) {
            // No X display: EGL may still find one (Wayland), or say there is none.
            if (path == ContextPath::Glx) throw;
        } catch (const std::runtime_error& error) {
            why = error.what();
        }
    }
    if (!system_ && path != ContextPath::Glx) {
        try {
            system_ = std::make_unique<GlfwWindow>(size, title, vsync, input_);
        } catch (const NoDisplay&) {
            throw;
        } catch (const std::runtime_error& error) {
            why += (why.empty() ? "" : "; ") + std::string(error.what());
        }
    }
    if (!system_)
        throw std::runtime_error("cannot open an OpenGL ES 3.0 window (" + why +
                                 "); Mesa's GLX, EGL and GLES drivers are needed (scripts/install-deps installs them)");
    // A software driver's drawing threads write the fresh framebuffer's pages now, while the game
    // readies its first frame, rather than in the middle of drawing it. The first frame clears
    // the buffer again, so nothing of this is ever seen.
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
}

GameWindow::~GameWindow() = default;

std::string GameWindow::Renderer() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "an unnamed renderer";
}

glm::vec2 GameWindow::PointerPixels() const {
    // On a high-density screen the framebuffer has more pixels than the window has points.
    const glm::ivec2 window = input_.windowSize;
    const glm::vec2 density =
        window.x > 0 && window.y > 0 ? glm::vec2(input_.framebufferSize) / glm::vec2(window) : glm::vec2(1);
    return glm::vec2(input_.cursor) * density;
}

}  // namespace rv
