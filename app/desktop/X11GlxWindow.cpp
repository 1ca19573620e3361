/*
 * Opens an X11 window whose OpenGL ES 3.0 context comes from GLX, and turns its X events into
 * updates of the shared WindowInput. Opening has a fixed order: connection, GLX check, framebuffer
 * configuration, window, context, then a short wait for the window to be shown. Each step uses
 * members the earlier ones filled, and a failure throws, upon which the constructor undoes what
 * was done. Afterwards PollEvents and WaitEvents drain the queue through Handle, which keeps
 * sizes, pointer, finger and iconified state current.
 */
#include "app/desktop/X11GlxWindow.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/desktop/XWindowProperty.h"

namespace rv {

namespace {
// Indexes into both kAtomNames and atoms_, so an entry added here needs its name at the same place
// in the list below. The assertion after the list compares only the counts; two names swapped
// would still compile.
enum AtomName {
    kWmProtocols,
    kWmDeleteWindow,
    kNetWmPing,
    kWmState,
    kNetWmState,
    kNetWmStateFullScreen,
    kNetWmName,
    kUtf8String,
    kNetWmPid,
    kNetSupported,
    kNetWmWindowType,
    kNetWmWindowTypeNormal,
    kAtoms
};
const char* kAtomNames[] = {"WM_PROTOCOLS",   "WM_DELETE_WINDOW",    "_NET_WM_PING",
                            "WM_STATE",       "_NET_WM_STATE",       "_NET_WM_STATE_FULLSCREEN",
                            "_NET_WM_NAME",   "UTF8_STRING",         "_NET_WM_PID",
                            "_NET_SUPPORTED", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"};
static_assert(std::size(kAtomNames) == kAtoms);

// _NET_WM_STATE's actions, as the window manager reads them from a client message.
constexpr long kNetWmStateRemove = 0, kNetWmStateAdd = 1;
// A key's auto-repeat comes as a release and a press at (nearly) the same time.
constexpr Time kAutoRepeatMilliseconds = 20;
// How long to wait for the window to be shown before drawing into it anyway.
constexpr std::chrono::milliseconds kMapWait{100};

// The last X error of a request that may fail (making the context); Xlib's own handler would
// end the process instead.
int lastXError = 0;
// Xlib ignores the returned value; what matters is that the handler returns at all, so that the
// caller can look at lastXError and throw.
int RememberXError(Display*, XErrorEvent* error) {
    lastXError = error->error_code;
    return 0;
}

// Matches whole names in a space-separated list: GLX_EXT_swap_control is not found in
// GLX_EXT_swap_control_tear, because the character after the match is an underscore. The search
// then goes on behind that match. A null list has no extensions.
bool HasExtension(const char* extensions, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length)
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// A non-null result does not prove that the driver has the function, since GLX may return a stub
// for a name it does not know. The callers therefore depend on the extension having been checked
// first.
template <typename Function>
Function GlxFunction(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

int ConfigAttribute(Display* display, GLXFBConfig config, int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
}

// Of the configurations the display matched, the first with exactly the sizes asked for: 8 bits
// a channel, a 24-bit depth buffer, no stencil and no multisampling.
GLXFBConfig ChooseConfig(Display* display, int screen) {
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_ALPHA_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          24,
                          GLX_STENCIL_SIZE,
                          0,
                          GLX_DOUBLEBUFFER,
                          True,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted, &count);
    GLXFBConfig chosen = nullptr;
    // GLX treats the colour and depth sizes asked for as minimums, so a match may have more bits
    // than wanted. The sizes are read back and compared exactly for that reason.
    for (int i = 0; i < count && !chosen; ++i) {
        const GLXFBConfig config = configs[i];
        if (ConfigAttribute(display, config, GLX_RED_SIZE) == 8 &&
            ConfigAttribute(display, config, GLX_ALPHA_SIZE) == 8 &&
            ConfigAttribute(display, config, GLX_DEPTH_SIZE) == 24 &&
            ConfigAttribute(display, config, GLX_STENCIL_SIZE) == 0 &&
            ConfigAttribute(display, config, GLX_SAMPLES) == 0)
            chosen = config;
    }
    // This frees only the array; the chosen configuration is a handle that stays valid with the
    // display connection.
    if (configs) XFree(configs);
    return chosen;
}

}  // namespace

X11GlxWindow::X11GlxWindow(glm::ivec2 size, const char* title, bool vsync, WindowInput& input,
                           XConnection* keptOnFailure)
    : input_(input) {
    static_assert(kAtoms == kAtomCount);
    try {
        Open(size, title, vsync);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the half-opened window is taken
        // down here. When the display itself could not be opened, Close returns at once and
        // keptOnFailure is left as it was.
        Close(keptOnFailure);
        throw;
    }
}

X11GlxWindow::~X11GlxWindow() { Close(); }

void X11GlxWindow::Open(glm::ivec2 size, const char* title, bool vsync) {
    // The GL driver may talk to the display from threads of its own.
    XInitThreads();
    display_ = XOpenDisplay(nullptr);
    if (!display_) throw NoDisplay("GLX: cannot open the X display (is DISPLAY set?)");
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    // This comes before ChooseConfig because framebuffer configurations exist only from GLX 1.3
    // on.
    CheckGlx();
    config_ = ChooseConfig(display_, screen_);
    if (!config_) throw std::runtime_error("GLX: the display has no RGBA8 configuration with a 24-bit depth buffer");
    CreateWindow(size, title);
    // The window manager shows the window while the context is made.
    XMapWindow(display_, window_);
    XFlush(display_);
    CreateContext(vsync);
    WaitUntilMapped();
    ReadPointer();
}

// Where the pointer is before it first moves.
void X11GlxWindow::ReadPointer() {
    Window rootReturn = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    // The call returns False when the pointer is on another screen; x and y then mean nothing and
    // the cursor keeps its earlier value.
    if (XQueryPointer(display_, window_, &rootReturn, &child, &rootX, &rootY, &x, &y, &buttons)) input_.cursor = {x, y};
}

void X11GlxWindow::CheckGlx() const {
    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    if (!glXQueryExtension(display_, &errorBase, &eventBase)) throw std::runtime_error("GLX: the display has no GLX");
    // Major and minor are folded into one number to compare: 1.4 gives 104 and passes, 1.2 gives
    // 102 and is refused.
    if (!glXQueryVersion(display_, &major, &minor) || major * 100 + minor < 103)
        throw std::runtime_error("GLX: version 1.3 is needed, the display has " + std::to_string(major) + "." +
                                 std::to_string(minor));
    const char* extensions = glXQueryExtensionsString(display_, screen_);
    if (!HasExtension(extensions, "GLX_ARB_create_context") ||
        !HasExtension(extensions, "GLX_EXT_create_context_es2_profile"))
        throw std::runtime_error("GLX: the driver gives no OpenGL ES context (GLX_EXT_create_context_es2_profile)");
}

void X11GlxWindow::CreateWindow(glm::ivec2 size, const char* title) {
    XVisualInfo* visual = glXGetVisualFromFBConfig(display_, config_);
    if (!visual) throw std::runtime_error("GLX: the chosen configuration has no X visual");
    // The chosen visual may differ from the root window's, and then a window cannot inherit the
    // root's colormap or border. Both are given explicitly, or the server could refuse the window
    // with a BadMatch error.
    colormap_ = XCreateColormap(display_, root_, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    attributes.border_pixel = 0;
    // Handle depends on these masks: StructureNotifyMask brings the map, unmap and size events,
    // PropertyChangeMask the changes of WM_STATE. An event whose mask is missing here is never
    // sent.
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
    window_ = XCreateWindow(display_, root_, 0, 0, unsigned(size.x), unsigned(size.y), 0, visual->depth, InputOutput,
                            visual->visual, CWBorderPixel | CWColormap | CWEventMask, &attributes);
    XFree(visual);
    // The size asked for stands in until the first ConfigureNotify tells the real one, which a
    // window manager may have chosen differently.
    input_.framebufferSize = input_.windowSize = size;
    // Asking for the atoms together costs one round trip to the server instead of one for each
    // name. False lets the server create those it does not have yet.
    XInternAtoms(display_, const_cast<char**>(kAtomNames), kAtoms, False, atoms_);
    NameWindow(title);
}

// What a window manager reads: the title, the class, that the close button asks the game
// (WM_DELETE_WINDOW) and that it answers pings, whose process it is and that it is an
// ordinary window that takes the keyboard.
void X11GlxWindow::NameWindow(const char* title) {
    XStoreName(display_, window_, title);
    XSetIconName(display_, window_, title);
    XChangeProperty(display_, window_, atoms_[kNetWmName], atoms_[kUtf8String], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), int(std::strlen(title)));
    const char* resourceName = std::getenv("RESOURCE_NAME");
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>(resourceName && *resourceName ? resourceName : title);
    classHint.res_class = const_cast<char*>(title);
    XSetClassHint(display_, window_, &classHint);
    Atom protocols[] = {atoms_[kWmDeleteWindow], atoms_[kNetWmPing]};
    XSetWMProtocols(display_, window_, protocols, 2);
    // Xlib takes property data of format 32 as an array of long, even where a long has 64 bits.
    // Passing the address of a pid_t would make it read past the variable.
    const long pid = getpid();
    XChangeProperty(display_, window_, atoms_[kNetWmPid], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom normal = atoms_[kNetWmWindowTypeNormal];
    XChangeProperty(display_, window_, atoms_[kNetWmWindowType], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);
    XWMHints hints{};
    hints.flags = StateHint | InputHint;
    hints.initial_state = NormalState;
    hints.input = True;
    XSetWMHints(display_, window_, &hints);
    XSizeHints sizeHints{};
    sizeHints.flags = PWinGravity;
    // With static gravity a position refers to the window's own corner, not to the corner of the
    // frame a window manager puts around it.
    sizeHints.win_gravity = StaticGravity;
    XSetWMNormalHints(display_, window_, &sizeHints);
}

void X11GlxWindow::CreateContext(bool vsync) {
    const auto createContext = GlxFunction<PFNGLXCREATECONTEXTATTRIBSARBPROC>("glXCreateContextAttribsARB");
    if (!createContext) throw std::runtime_error("GLX: the driver has no glXCreateContextAttribsARB");
    const int attributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,   3,   GLX_CONTEXT_MINOR_VERSION_ARB, 0, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_ES2_PROFILE_BIT_EXT, None};
    // X errors arrive later than the request that caused them. XSync waits until the server has
    // dealt with the request, so its error reaches RememberXError and not the handler put back
    // afterwards. The handler is shared by the whole process, hence the quick restore.
    lastXError = 0;
    auto* previousHandler = XSetErrorHandler(RememberXError);
    context_ = createContext(display_, config_, nullptr, True, attributes);
    XSync(display_, False);
    XSetErrorHandler(previousHandler);
    if (!context_ || lastXError != 0)
        throw std::runtime_error("GLX: the driver cannot make an OpenGL ES 3.0 context (X error " +
                                 std::to_string(lastXError) + ")");
    // The GLX window is a drawable of its own on top of the X window: it is what the context draws
    // into and SwapBuffers shows, and Close destroys it before the X window.
    glxWindow_ = glXCreateWindow(display_, config_, window_, nullptr);
    if (!glxWindow_ || !glXMakeContextCurrent(display_, glxWindow_, glxWindow_, context_))
        throw std::runtime_error("GLX: the OpenGL ES 3.0 context cannot be made current on the window");
    // The EXT function sets the interval of a drawable, the MESA one that of the current context,
    // so this comes after the context is made current. With neither extension the driver's own
    // default stays and vsync has no effect.
    const int interval = vsync ? 1 : 0;
    const char* extensions = glXQueryExtensionsString(display_, screen_);
    if (HasExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto setInterval = GlxFunction<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT"))
            setInterval(display_, glxWindow_, interval);
    } else if (HasExtension(extensions, "GLX_MESA_swap_control")) {
        if (auto setInterval = GlxFunction<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")) setInterval(interval);
    }
}

// A frame drawn before the window is shown is lost: wait (a little) for the map.
void X11GlxWindow::WaitUntilMapped() {
    const auto deadline = std::chrono::steady_clock::now() + kMapWait;
    // WaitEvents returns after any event, not just the map, so the time left is worked out anew
    // each round: if other events took 60 ms, 40 ms remain. Running out is no error, and the
    // window opens all the same.
    while (!mapped_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        WaitEvents(double(left.count()) / 1000.0);
    }
}

// Also runs on a window that was only partly opened, so each handle is tested before it is
// released. They go in the reverse of the order they were made in, since each depends on the ones
// before it.
void X11GlxWindow::Close(XConnection* keep) {
    if (!display_) return;
    if (context_) {
        // A context that is still current is not destroyed until it is released, so it is let go
        // first.
        glXMakeContextCurrent(display_, None, None, nullptr);
        glXDestroyContext(display_, context_);
    }
    if (glxWindow_) glXDestroyWindow(display_, glxWindow_);
    if (window_) XDestroyWindow(display_, window_);
    if (colormap_) XFreeColormap(display_, colormap_);
    // From here on display_ is null, which makes a second Close do nothing.
    XConnection connection(std::exchange(display_, nullptr));
    if (keep) {
        // What was destroyed must reach the server before the connection waits, unused.
        XSync(connection.Get(), False);
        *keep = std::move(connection);
    }
}

void X11GlxWindow::PollEvents() {
    // XPending also sends the requests Xlib has buffered and reads what has arrived, so the loop
    // ends only when no event is left.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
    }
}

void X11GlxWindow::WaitEvents(double timeoutSeconds) {
    // Events may already sit in Xlib's own queue, where poll on the socket cannot see them;
    // without this check the wait could sleep through them. A timeout under a millisecond rounds
    // down to no wait.
    if (XPending(display_) == 0) {
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, int(timeoutSeconds * 1000.0));
    }
    PollEvents();
}

void X11GlxWindow::SwapBuffers() { glXSwapBuffers(display_, glxWindow_); }

void X11GlxWindow::Handle(XEvent& event) {
    if (event.xany.window != window_) return;
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
            HandleKey(event);
            break;
        case ButtonPress:
        case ButtonRelease:
            // The wheel arrives as buttons too (4 and 5), so anything but the left button must be
            // left out.
            if (event.xbutton.button == Button1) input_.finger.MouseButton(event.type == ButtonPress);
            break;
        case MotionNotify:
            input_.cursor = {event.xmotion.x, event.xmotion.y};
            break;
        case EnterNotify:
            // Motion outside the window is not reported, so the pointer may come back far from
            // where it was last seen.
            input_.cursor = {event.xcrossing.x, event.xcrossing.y};
            break;
        case FocusOut:
            // A grab (a window manager's move, say) moves the focus for a moment only.
            if (event.xfocus.mode != NotifyGrab && event.xfocus.mode != NotifyUngrab) input_.finger.FocusLost();
            break;
        case ConfigureNotify:
            // X counts a window's size in pixels, so both sizes are the same and
            // GameWindow::PointerPixels scales by 1.
            input_.framebufferSize = input_.windowSize = {event.xconfigure.width, event.xconfigure.height};
            break;
        // An iconified window is unmapped (and its WM_STATE says so, below); one that is not
        // mapped shows nothing either way.
        case MapNotify:
            mapped_ = true;
            input_.iconified = false;
            break;
        case UnmapNotify:
            input_.iconified = true;
            break;
        case PropertyNotify:
            // A deleted property has no value to read, so only a new one is looked at.
            if (event.xproperty.atom == atoms_[kWmState] && event.xproperty.state == PropertyNewValue)
                ReadWindowState();
            break;
        case ClientMessage:
            HandleClientMessage(event);
            break;
        default:
            break;
    }
}

void X11GlxWindow::HandleKey(XEvent& event) {
    // Index 0 is the key's symbol without modifiers, so Shift or Caps Lock does not change which
    // key is recognised.
    const KeySym key = XLookupKeysym(&event.xkey, 0);
    const bool press = event.type == KeyPress;
    if (key == XK_F11 && press) ToggleFullScreen();
    if (key != XK_space) return;
    // A held key repeats as a release and a press together: the release is dropped, and a
    // press while the key is down is a repeat.
    if (!press && IsAutoRepeatRelease(event)) return;
    if (press == spaceDown_) return;
    spaceDown_ = press;
    input_.finger.SpaceBar(press);
}

bool X11GlxWindow::IsAutoRepeatRelease(const XEvent& release) {
    // XPeekEvent blocks on an empty queue, so the queue is checked first. QueuedAfterReading takes
    // in what the socket already holds, without waiting for more.
    if (XEventsQueued(display_, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(display_, &next);
    // A release at 5000 ms followed by a press of the same key at 5000 is a repeat; a press at
    // 5030 is a new one. The press is only peeked at and stays queued, and HandleKey drops it
    // later because spaceDown_ is still set.
    return next.type == KeyPress && next.xkey.window == release.xkey.window &&
           next.xkey.keycode == release.xkey.keycode && next.xkey.time - release.xkey.time < kAutoRepeatMilliseconds;
}

void X11GlxWindow::HandleClientMessage(XEvent& event) {
    if (event.xclient.message_type != atoms_[kWmProtocols]) return;
    const Atom protocol = Atom(event.xclient.data.l[0]);
    // Only the wish is noted; the window stays open and usable until its owner sees ShouldClose.
    if (protocol == atoms_[kWmDeleteWindow]) input_.closeAsked = true;
    if (protocol == atoms_[kNetWmPing]) {  // the window manager checks that the game still answers
        // The answer to a ping is the same message sent back with the root as its window; the rest
        // of its data must stay untouched, as the manager recognises its ping by it.
        event.xclient.window = root_;
        XSendEvent(display_, root_, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    }
}

// The window manager keeps whether the window is iconified in WM_STATE (ICCCM 4.1.3.1).
void X11GlxWindow::ReadWindowState() {
    const XWindowProperty wmState(display_, window_, atoms_[kWmState], atoms_[kWmState], 2);
    // A missing property leaves the iconified flag as the map and unmap events set it, and so does
    // any state other than the two below.
    if (wmState.Count() < 1) return;
    const long state = static_cast<long>(wmState.Item(0));
    if (state == IconicState || state == NormalState) input_.iconified = state == IconicState;
}

bool X11GlxWindow::ManagerDoesFullScreen() const {
    // Read afresh at each switch, so a window manager started or replaced meanwhile is taken into
    // account.
    const XWindowProperty supported(display_, root_, atoms_[kNetSupported], XA_ATOM, 4096);
    for (unsigned long i = 0; i < supported.Count(); ++i)
        if (supported.Item(i) == atoms_[kNetWmStateFullScreen]) return true;
    return false;
}

// Through the window manager where it does full screen (_NET_WM_STATE_FULLSCREEN); on a display
// without one, the window itself is moved over the whole screen and back.
void X11GlxWindow::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (ManagerDoesFullScreen()) {
        // Zeroed, so that l[2], where a second state to change could be named, names none.
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window_;
        message.xclient.message_type = atoms_[kNetWmState];
        message.xclient.format = 32;
        message.xclient.data.l[0] = fullScreen_ ? kNetWmStateAdd : kNetWmStateRemove;
        message.xclient.data.l[1] = long(atoms_[kNetWmStateFullScreen]);
        message.xclient.data.l[3] = 1;  // asked by an ordinary application
        XSendEvent(display_, root_, False, SubstructureNotifyMask | SubstructureRedirectMask, &message);
    } else if (fullScreen_) {
        Window child = None;
        // The window's position is relative to its parent, which may be a window manager's frame,
        // so its corner is translated to root coordinates. Position and size are saved before the
        // move, whose ConfigureNotify will overwrite input_.windowSize.
        XTranslateCoordinates(display_, window_, root_, 0, 0, &windowedPosition_.x, &windowedPosition_.y, &child);
        windowedSize_ = input_.windowSize;
        XMoveResizeWindow(display_, window_, 0, 0, unsigned(DisplayWidth(display_, screen_)),
                          unsigned(DisplayHeight(display_, screen_)));
    } else {
        XMoveResizeWindow(display_, window_, windowedPosition_.x, windowedPosition_.y, unsigned(windowedSize_.x),
                          unsigned(windowedSize_.y));
    }
    // Sends the buffered requests now instead of at the next look at the event queue.
    XFlush(display_);
}

}  // namespace rv
