/*
 * Opens the window through GLFW with an EGL context and copies what GLFW reports into the shared
 * WindowInput. The constructor starts the library, sets the hints, makes the window, hooks up the
 * callbacks and then reads the present state once. The window callbacks are static, so they find
 * their object through the window's user pointer. After that, PollEvents and WaitEvents are what
 * lets the callbacks run.
 */
#include "app/desktop/GlfwWindow.h"

#include <string>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

namespace rv {

namespace {
// GLFW's failing calls return only false or null; the reason comes through the error callback and
// is kept here for the exception that follows.
std::string lastGlfwError;

void RememberError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }

GlfwWindow& Of(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }
}  // namespace

GlfwWindow::GlfwWindow(glm::ivec2 size, const char* title, bool vsync, WindowInput& input) : input_(input) {
    glfwSetErrorCallback(RememberError);
    // Without a display GLFW cannot start at all on X11.
    lastGlfwError.clear();
    if (!glfwInit()) throw NoDisplay(lastGlfwError);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Nothing draws with a stencil; without one, clearing the depth buffer is a plain fill
    // instead of keeping the stencil bits of every pixel.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    window_ = glfwCreateWindow(size.x, size.y, title, nullptr, nullptr);
    if (!window_) {
        // The destructor does not run for a constructor that throws, so GLFW is shut down here.
        // The message is copied first, so that nothing reported during the shutdown can replace
        // it.
        const std::string why = lastGlfwError;
        glfwTerminate();
        throw std::runtime_error(why);
    }
    // Set before any callback is, because Of() dereferences this pointer without a check.
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
    glfwSetWindowSizeCallback(window_, OnWindowSize);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetWindowCloseCallback(window_, OnClose);
    // What the callbacks have not reported yet: read once here.
    glfwGetFramebufferSize(window_, &input_.framebufferSize.x, &input_.framebufferSize.y);
    glfwGetWindowSize(window_, &input_.windowSize.x, &input_.windowSize.y);
    glfwGetCursorPos(window_, &input_.cursor.x, &input_.cursor.y);
    input_.iconified = glfwGetWindowAttrib(window_, GLFW_ICONIFIED);
    glfwMakeContextCurrent(window_);
    // The swap interval belongs to the current context, so this has to follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(vsync ? 1 : 0);
}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }
void GlfwWindow::WaitEvents(double timeoutSeconds) { glfwWaitEventsTimeout(timeoutSeconds); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    Of(window).input_.framebufferSize = {width, height};
}

void GlfwWindow::OnWindowSize(GLFWwindow* window, int width, int height) {
    Of(window).input_.windowSize = {width, height};
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) { Of(window).input_.iconified = iconified == GLFW_TRUE; }

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) { Of(window).input_.cursor = {x, y}; }

void GlfwWindow::OnClose(GLFWwindow* window) { Of(window).input_.closeAsked = true; }

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    GlfwWindow& self = Of(window);
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self.ToggleFullScreen();
    // A repeat is neither a press nor a release: let through, it would compare unequal to
    // GLFW_PRESS and lift the finger while the key is still down.
    if (key == GLFW_KEY_SPACE && action != GLFW_REPEAT) self.input_.finger.SpaceBar(action == GLFW_PRESS);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Of(window).input_.finger.MouseButton(action == GLFW_PRESS);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    if (!focused) Of(window).input_.finger.FocusLost();
}

void GlfwWindow::ToggleFullScreen() {
    // GLFW itself knows the mode: a window has a monitor only in full screen, so no flag is kept
    // that could disagree with it.
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedPosition_.x, windowedPosition_.y, windowedSize_.x,
                             windowedSize_.y, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
    if (!mode) return;
    // Saved before the switch, as afterwards both calls would report the full-screen window and
    // there would be nothing to go back to.
    glfwGetWindowPos(window_, &windowedPosition_.x, &windowedPosition_.y);
    glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    glfwSetWindowMonitor(window_, primary, 0, 0, mode->width, mode->height, mode->refreshRate);
}

}  // namespace rv
