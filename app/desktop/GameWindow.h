#pragma once
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "app/screen/Finger.h"

struct GLFWwindow;

namespace rv {

// The game's window: GLFW with an OpenGL ES 3.0 context, the same API the web build gets as
// WebGL 2. On X11 the context comes from GLX's ES profile where the display gives one: Mesa's
// GLX hands a software-drawn frame to the X server through shared memory (MIT-SHM) when the
// server offers it, where its EGL writes every frame down the socket, which at 540 x 960 costs
// three times as long. EGL is the other way in, taken when GLX has no ES 3.0 context to give
// (and the only one on Wayland). It owns the finger: the left mouse button, a touch screen (whose
// touches X hands to the window as the emulated pointer) and the space bar. F11 switches
// between the window and full screen. Losing the focus lets go of the finger. Its sizes, the
// pointer and whether it is iconified are kept as GLFW's callbacks report them: asking X for
// them is a round trip to the server each, several times a frame.
class GameWindow {
public:
    struct NoDisplay : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Which way the context is made: the quickest one the display has, or one asked for.
    enum class ContextPath { Fastest, Glx, Egl };

    // Throws NoDisplay when there is no display to open a window on, and runtime_error when
    // the display cannot give an OpenGL ES 3.0 context the way asked.
    GameWindow(glm::ivec2 size, const char* title, bool vsync, ContextPath path = ContextPath::Fastest);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void PollEvents();
    // Sleeps until something happens or the timeout passes, for when nothing is drawn.
    void WaitEvents(double timeoutSeconds);
    void SwapBuffers();
    bool ShouldClose() const;
    bool Iconified() const { return iconified_; }
    glm::ivec2 FramebufferSize() const { return framebufferSize_; }

    // Whether the finger is on the screen for the coming frame (see Finger).
    bool TakeFingerHeld();
    // Where the pointer is, in framebuffer pixels from the top-left corner.
    glm::vec2 PointerPixels() const;

    void ToggleFullScreen();

    // How the context was made ("GLX" or "EGL"), and the driver that draws ("llvmpipe ...").
    const char* ContextApi() const { return contextApi_; }
    std::string Renderer() const;

private:
    bool TryCreate(glm::ivec2 size, const char* title, int creationApi);

    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnWindowSize(GLFWwindow* window, int width, int height);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnCursor(GLFWwindow* window, double x, double y);

    GLFWwindow* window_ = nullptr;
    const char* contextApi_ = "";
    Finger finger_;
    glm::ivec2 windowedPosition_{0}, windowedSize_{0};
    glm::ivec2 framebufferSize_{0}, windowSize_{0};
    glm::dvec2 cursor_{0};  // in window points from the top-left corner
    bool iconified_ = false;
};

}  // namespace rv
