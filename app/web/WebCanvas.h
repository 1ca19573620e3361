#pragma once
#include <stdexcept>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "app/screen/Finger.h"

namespace rv {

// The page's canvas: a WebGL 2 context (OpenGL ES 3.0, the desktop's API) whose drawing buffer
// follows the canvas's size on the page at the device's pixel ratio, so a resize or a rotation
// is picked up at the next frame. It owns the finger: any touch on the canvas (one finger down
// of several is enough), the left mouse button and the space bar.
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Throws runtime_error when the browser gives no WebGL 2 context.
    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas's size on the page and returns it.
    glm::ivec2 FollowPageSize();
    bool Hidden() const;

    // Whether the finger is on the screen for the coming frame (see Finger).
    bool TakeFingerHeld() { return finger_.TakeHeld(); }
    // Where the finger (the first touch down, else the mouse) is, in drawing-buffer pixels.
    glm::vec2 PointerPixels() const { return pointer_ * float(pixelRatio_); }

private:
    static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int eventType, const EmscriptenFocusEvent* event, void* self);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    double pixelRatio_ = 1;
    glm::ivec2 bufferSize_{0};
    glm::vec2 pointer_{0};  // CSS pixels from the canvas's top-left corner
    int touchesDown_ = 0;
    Finger finger_;
};

}  // namespace rv
