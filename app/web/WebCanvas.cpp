#include "app/web/WebCanvas.h"

#include <cmath>
#include <cstring>

namespace rv {

namespace {
// The whole page's events, not only the canvas's: a finger lifted or a button released off the
// canvas still lets go.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

bool Ends(int eventType) { return eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL; }
}  // namespace

WebCanvas::WebCanvas() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the game is opaque, as its window is on the desktop
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    context_ = emscripten_webgl_create_context(kSelector, &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser gives no WebGL 2 context, which the game draws with");
    emscripten_webgl_make_context_current(context_);

    emscripten_set_touchstart_callback(kSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kWindow, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kWindow, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, OnBlur);
}

WebCanvas::~WebCanvas() {
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebCanvas::FollowPageSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    const glm::ivec2 size{int(std::lround(cssWidth * pixelRatio_)), int(std::lround(cssHeight * pixelRatio_))};
    if (size != bufferSize_ && size.x > 0 && size.y > 0) {
        emscripten_set_canvas_element_size(kSelector, size.x, size.y);
        bufferSize_ = size;
    }
    return bufferSize_;
}

bool WebCanvas::Hidden() const {
    EmscriptenVisibilityChangeEvent status;
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

EM_BOOL WebCanvas::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    // The event lists every finger on the screen; those that have just left are marked changed.
    int down = 0;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (Ends(eventType) && touch.isChanged) continue;
        if (down++ == 0) canvas.pointer_ = {float(touch.targetX), float(touch.targetY)};
    }
    canvas.touchesDown_ = down;
    canvas.finger_.Touches(down);
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events from a finger on the game
}

EM_BOOL WebCanvas::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (canvas.touchesDown_ == 0) canvas.pointer_ = {float(event->targetX), float(event->targetY)};
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) canvas.pointer_ = {float(event->targetX), float(event->targetY)};
    canvas.finger_.MouseButton(eventType == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_TRUE;
}

// A button or key released while another window has the focus never reaches the page, and the
// train must not keep driving.
EM_BOOL WebCanvas::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebCanvas*>(self)->finger_.FocusLost();
    return EM_FALSE;
}

EM_BOOL WebCanvas::OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    if (std::strcmp(event->code, "Space") != 0) return EM_FALSE;
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    if (event->repeat) return EM_TRUE;
    canvas.finger_.SpaceBar(eventType == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;  // the space bar drives the train, it does not scroll the page
}

}  // namespace rv
