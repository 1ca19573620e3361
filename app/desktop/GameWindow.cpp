#include "app/desktop/GameWindow.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

namespace rv {

namespace {
std::string lastGlfwError;

void RememberError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }

GameWindow& Of(GLFWwindow* window) { return *static_cast<GameWindow*>(glfwGetWindowUserPointer(window)); }
}  // namespace

GameWindow::GameWindow(glm::ivec2 size, const char* title, bool vsync, ContextPath path) {
    glfwSetErrorCallback(RememberError);
    // Without a display GLFW cannot start at all on X11.
    if (!glfwInit()) throw NoDisplay(lastGlfwError);
    // GLFW's own API for the window system is GLX on X11; EGL is the way in when it has no ES
    // context to give (a driver without GLX's ES profile, or no libGL at all).
    std::string why;
    if (path != ContextPath::Egl) {
        if (TryCreate(size, title, GLFW_NATIVE_CONTEXT_API)) contextApi_ = "GLX";
        why = lastGlfwError;
    }
    if (!window_ && path != ContextPath::Glx) {
        if (TryCreate(size, title, GLFW_EGL_CONTEXT_API)) contextApi_ = "EGL";
        why += (why.empty() ? "" : "; ") + lastGlfwError;
    }
    if (!window_) {
        glfwTerminate();
        throw std::runtime_error("cannot open an OpenGL ES 3.0 window (" + why +
                                 "); Mesa's GLX, EGL and GLES drivers are needed (scripts/install-deps installs them)");
    }
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
    glfwSetWindowSizeCallback(window_, OnWindowSize);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    glfwSetCursorPosCallback(window_, OnCursor);
    // What the callbacks have not reported yet: read once here.
    glfwGetFramebufferSize(window_, &framebufferSize_.x, &framebufferSize_.y);
    glfwGetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    glfwGetCursorPos(window_, &cursor_.x, &cursor_.y);
    iconified_ = glfwGetWindowAttrib(window_, GLFW_ICONIFIED);
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(vsync ? 1 : 0);
}

bool GameWindow::TryCreate(glm::ivec2 size, const char* title, int creationApi) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Nothing draws with a stencil; without one, clearing the depth buffer is a plain fill
    // instead of keeping the stencil bits of every pixel.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    lastGlfwError.clear();
    window_ = glfwCreateWindow(size.x, size.y, title, nullptr, nullptr);
    return window_ != nullptr;
}

std::string GameWindow::Renderer() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "an unnamed renderer";
}

GameWindow::~GameWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

void GameWindow::PollEvents() { glfwPollEvents(); }
void GameWindow::WaitEvents(double timeoutSeconds) { glfwWaitEventsTimeout(timeoutSeconds); }
void GameWindow::SwapBuffers() { glfwSwapBuffers(window_); }
bool GameWindow::ShouldClose() const { return glfwWindowShouldClose(window_); }
glm::vec2 GameWindow::PointerPixels() const {
    // On a high-density screen the framebuffer has more pixels than the window has points.
    const glm::vec2 density =
        windowSize_.x > 0 && windowSize_.y > 0 ? glm::vec2(framebufferSize_) / glm::vec2(windowSize_) : glm::vec2(1);
    return glm::vec2(cursor_) * density;
}

void GameWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    Of(window).framebufferSize_ = {width, height};
}

void GameWindow::OnWindowSize(GLFWwindow* window, int width, int height) { Of(window).windowSize_ = {width, height}; }

void GameWindow::OnIconify(GLFWwindow* window, int iconified) { Of(window).iconified_ = iconified == GLFW_TRUE; }

void GameWindow::OnCursor(GLFWwindow* window, double x, double y) { Of(window).cursor_ = {x, y}; }

bool GameWindow::TakeFingerHeld() { return finger_.TakeHeld(); }

void GameWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    GameWindow& self = Of(window);
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self.ToggleFullScreen();
    if (key == GLFW_KEY_SPACE && action != GLFW_REPEAT) self.finger_.SpaceBar(action == GLFW_PRESS);
}

void GameWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Of(window).finger_.MouseButton(action == GLFW_PRESS);
}

void GameWindow::OnFocus(GLFWwindow* window, int focused) {
    if (!focused) Of(window).finger_.FocusLost();
}

void GameWindow::ToggleFullScreen() {
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedPosition_.x, windowedPosition_.y, windowedSize_.x,
                             windowedSize_.y, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window_, &windowedPosition_.x, &windowedPosition_.y);
    glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    glfwSetWindowMonitor(window_, primary, 0, 0, mode->width, mode->height, mode->refreshRate);
}

}  // namespace rv
