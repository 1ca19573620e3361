#pragma once

struct _XDisplay;

namespace rv {

// A connection to the X display, closed when it goes. A window attempt that fails hands its
// connection to one of these instead of closing it: an X server resets when its last client
// leaves, and a connection asked for while it does (the next way in to a window) is refused.
class XConnection {
public:
    XConnection() = default;
    explicit XConnection(_XDisplay* display) : display_(display) {}
    ~XConnection();
    XConnection(XConnection&& other) noexcept : display_(other.Release()) {}
    XConnection& operator=(XConnection&& other) noexcept;
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    explicit operator bool() const { return display_ != nullptr; }
    _XDisplay* Get() const { return display_; }
    _XDisplay* Release();

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace rv
