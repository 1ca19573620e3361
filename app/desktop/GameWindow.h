#pragma once
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "app/screen/Finger.h"

struct GLFWwindow;

namespace rv {

// The game's window: GLFW with an OpenGL ES 3.0 context made through EGL, the same API the
// web build gets as WebGL 2. It owns the finger: the left mouse button, a touch screen (whose
// touches X hands to the window as the emulated pointer) and the space bar. F11 switches
// between the window and full screen. Losing the focus lets go of the finger.
class GameWindow {
public:
    struct NoDisplay : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws NoDisplay when there is no display to open a window on, and runtime_error when
    // the display cannot give an OpenGL ES 3.0 context.
    GameWindow(glm::ivec2 size, const char* title, bool vsync);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void PollEvents();
    // Sleeps until something happens or the timeout passes, for when nothing is drawn.
    void WaitEvents(double timeoutSeconds);
    void SwapBuffers();
    bool ShouldClose() const;
    bool Iconified() const;
    glm::ivec2 FramebufferSize() const;

    // Whether the finger is on the screen for the coming frame (see Finger).
    bool TakeFingerHeld();
    // Where the pointer is, in framebuffer pixels from the top-left corner.
    glm::vec2 PointerPixels() const;

    void ToggleFullScreen();

private:
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);

    GLFWwindow* window_ = nullptr;
    Finger finger_;
    glm::ivec2 windowedPosition_{0}, windowedSize_{0};
};

}  // namespace rv
