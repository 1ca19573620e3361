#pragma once
#include <glm/glm.hpp>

#include "app/desktop/WindowInput.h"
#include "app/desktop/WindowSystem.h"

struct GLFWwindow;

namespace rv {

// The game's window through GLFW with an OpenGL ES 3.0 context from EGL: the way in where the
// display has no GLX context of that kind to give (a driver without GLX's ES profile, no libGL
// at all, or Wayland). EGL writes every frame down the X socket, so on a GLX display the
// X11GlxWindow is quicker.
class GlfwWindow : public WindowSystem {
public:
    // Throws NoDisplay when GLFW cannot start (no display), and runtime_error when EGL has no
    // OpenGL ES 3.0 context for the display.
    GlfwWindow(glm::ivec2 size, const char* title, bool vsync, WindowInput& input);
    ~GlfwWindow() override;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    void PollEvents() override;
    void WaitEvents(double timeoutSeconds) override;
    void SwapBuffers() override;
    void ToggleFullScreen() override;
    const char* ContextApi() const override { return "EGL"; }

private:
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnWindowSize(GLFWwindow* window, int width, int height);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnClose(GLFWwindow* window);

    WindowInput& input_;
    GLFWwindow* window_ = nullptr;
    glm::ivec2 windowedPosition_{0}, windowedSize_{0};
};

}  // namespace rv
