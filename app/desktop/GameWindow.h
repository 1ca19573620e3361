#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/desktop/WindowInput.h"
#include "app/desktop/WindowSystem.h"

namespace rv {

// The game's window with an OpenGL ES 3.0 context, the same API the web build gets as WebGL 2.
// On X11 it is made straight with Xlib and GLX's ES profile where the display gives one
// (X11GlxWindow): Mesa's GLX hands a software-drawn frame to the X server through shared
// memory, where its EGL writes every frame down the socket. GLFW with EGL is the other way in,
// taken when GLX has no ES 3.0 context to give (and the only one on Wayland). It owns the
// finger: the left mouse button, a touch screen (whose touches X hands to the window as the
// emulated pointer) and the space bar. F11 switches between the window and full screen.
// Losing the focus lets go of the finger. Its sizes, the pointer and whether it is iconified
// are kept as the window's events report them: asking the display for them is a round trip to
// the server each, several times a frame.
class GameWindow {
public:
    using NoDisplay = WindowSystem::NoDisplay;

    // Which way the context is made: the quickest one the display has, or one asked for.
    enum class ContextPath { Fastest, Glx, Egl };

    // Throws NoDisplay when there is no display to open a window on, and runtime_error when
    // the display cannot give an OpenGL ES 3.0 context the way asked.
    GameWindow(glm::ivec2 size, const char* title, bool vsync, ContextPath path = ContextPath::Fastest);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void PollEvents() { system_->PollEvents(); }
    // Sleeps until something happens or the timeout passes, for when nothing is drawn.
    void WaitEvents(double timeoutSeconds) { system_->WaitEvents(timeoutSeconds); }
    void SwapBuffers() { system_->SwapBuffers(); }
    bool ShouldClose() const { return input_.closeAsked; }
    bool Iconified() const { return input_.iconified; }
    glm::ivec2 FramebufferSize() const { return input_.framebufferSize; }

    // Whether the finger is on the screen for the coming frame (see Finger).
    bool TakeFingerHeld() { return input_.finger.TakeHeld(); }
    // Where the pointer is, in framebuffer pixels from the top-left corner.
    glm::vec2 PointerPixels() const;

    void ToggleFullScreen() { system_->ToggleFullScreen(); }

    // How the context was made ("GLX" or "EGL"), and the driver that draws ("llvmpipe ...").
    const char* ContextApi() const { return system_->ContextApi(); }
    std::string Renderer() const;

private:
    WindowInput input_;
    std::unique_ptr<WindowSystem> system_;
};

}  // namespace rv
