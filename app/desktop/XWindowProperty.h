#pragma once

#include <X11/Xlib.h>

namespace rv {

// A window property made of 32-bit items (atoms, cardinals, WM_STATE), as Xlib hands them out: in
// longs. Empty when the property is missing or of another format.
class XWindowProperty {
public:
    XWindowProperty(Display* display, Window window, Atom property, Atom type, long maxItems) {
        Atom actualType = None;
        int format = 0;
        unsigned long after = 0;
        if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType, &format, &count_,
                               &after, &data_) != Success ||
            !data_ || format != 32)
            count_ = 0;
    }
    ~XWindowProperty() {
        if (data_) XFree(data_);
    }
    XWindowProperty(const XWindowProperty&) = delete;
    XWindowProperty& operator=(const XWindowProperty&) = delete;

    unsigned long Count() const { return count_; }
    unsigned long Item(unsigned long i) const { return reinterpret_cast<const unsigned long*>(data_)[i]; }

private:
    unsigned char* data_ = nullptr;
    unsigned long count_ = 0;
};

}  // namespace rv
