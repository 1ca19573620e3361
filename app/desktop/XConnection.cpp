/*
 * Moves a display between owners by leaving the source null, and closes what is still held at the
 * end.
 */
#include "app/desktop/XConnection.h"

#include <X11/Xlib.h>

#include <utility>

namespace rv {

XConnection::~XConnection() {
    if (display_) XCloseDisplay(display_);
}

// The previous connection closes when the local goes; assigning to itself keeps the display,
// because Release runs before the exchange.
XConnection& XConnection::operator=(XConnection&& other) noexcept {
    XConnection old(std::exchange(display_, other.Release()));
    return *this;
}

_XDisplay* XConnection::Release() { return std::exchange(display_, nullptr); }

}  // namespace rv
