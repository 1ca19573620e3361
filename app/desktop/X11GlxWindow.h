#pragma once
#include <glm/glm.hpp>

#include "app/desktop/WindowInput.h"
#include "app/desktop/WindowSystem.h"
#include "app/desktop/XConnection.h"

// Xlib's and GLX's handles, named without their headers (which define macros such as None and
// Bool that clash with ordinary code).
struct _XDisplay;
struct __GLXcontextRec;
struct __GLXFBConfigRec;
union _XEvent;

namespace rv {

// The game's window made straight with Xlib and GLX, with an OpenGL ES 3.0 context from GLX's
// ES profile (GLX_EXT_create_context_es2_profile). Mesa's GLX hands a software-drawn frame to
// the X server through shared memory (MIT-SHM), three times as quick as EGL's copy down the
// socket at 540 x 960. Making it takes one match of the display's configurations and one
// window, where a general toolkit also sets up the keyboard, input methods, cursors and
// monitors the game never uses, and matches the configurations twice.
// Left button (and a touch screen's emulated pointer) and the space bar are the finger; a
// key's auto-repeat is not a new press; F11 switches to and from full screen; losing the focus
// lets go of the finger; the close button asks to close; unmapped or iconic in its WM_STATE, the
// window is iconified.
class X11GlxWindow : public WindowSystem {
public:
    // Throws NoDisplay when no X display can be opened, and runtime_error (its text starting
    // "GLX: ") when the display has no OpenGL ES 3.0 context to give through GLX; then the
    // connection it made goes to keptOnFailure, where one is given, instead of being closed.
    X11GlxWindow(glm::ivec2 size, const char* title, bool vsync, WindowInput& input,
                 XConnection* keptOnFailure = nullptr);
    ~X11GlxWindow() override;
    X11GlxWindow(const X11GlxWindow&) = delete;
    X11GlxWindow& operator=(const X11GlxWindow&) = delete;

    void PollEvents() override;
    void WaitEvents(double timeoutSeconds) override;
    void SwapBuffers() override;
    void ToggleFullScreen() override;
    const char* ContextApi() const override { return "GLX"; }

    // The X window, for whoever talks to it from outside (its tests).
    unsigned long XWindowId() const { return window_; }

private:
    static constexpr int kAtomCount = 12;

    void Open(glm::ivec2 size, const char* title, bool vsync);
    // Destroys what was made on the display; the connection itself goes to keep, or is closed.
    void Close(XConnection* keep = nullptr);
    void CheckGlx() const;
    void CreateWindow(glm::ivec2 size, const char* title);
    void NameWindow(const char* title);
    void CreateContext(bool vsync);
    void WaitUntilMapped();
    void ReadPointer();
    void Handle(_XEvent& event);
    void HandleKey(_XEvent& event);
    void HandleClientMessage(_XEvent& event);
    bool IsAutoRepeatRelease(const _XEvent& release);
    void ReadWindowState();
    bool ManagerDoesFullScreen() const;

    WindowInput& input_;
    _XDisplay* display_ = nullptr;
    int screen_ = 0;
    unsigned long root_ = 0, window_ = 0, colormap_ = 0, glxWindow_ = 0;
    __GLXFBConfigRec* config_ = nullptr;
    __GLXcontextRec* context_ = nullptr;
    unsigned long atoms_[kAtomCount] = {};
    bool mapped_ = false, spaceDown_ = false, fullScreen_ = false;
    glm::ivec2 windowedPosition_{0}, windowedSize_{0};
};

}  // namespace rv
