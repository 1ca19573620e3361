#pragma once
#include <stdexcept>

namespace rv {

// One way of opening the game's window with an OpenGL ES 3.0 context current on the calling
// thread. It reports what happens to the window into the WindowInput it was given.
class WindowSystem {
public:
    struct NoDisplay : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual ~WindowSystem() = default;

    virtual void PollEvents() = 0;
    // Sleeps until something happens or the timeout passes.
    virtual void WaitEvents(double timeoutSeconds) = 0;
    virtual void SwapBuffers() = 0;
    virtual void ToggleFullScreen() = 0;
    // "GLX" or "EGL".
    virtual const char* ContextApi() const = 0;
};

}  // namespace rv
