// The game's window made with Xlib and GLX, under Xvfb with Mesa's software renderer. A second
// connection to the display plays the player and the window manager: it sends the window the
// events they would (XSendEvent), or changes the window as they would, and the window's input
// is read after each batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/GameWindow.h"
#include "app/desktop/X11GlxWindow.h"

// Xlib's macros (None, FocusOut, ...) go after everything else.
#include <GLES3/gl3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace rv {
namespace {

constexpr glm::ivec2 kSize{320, 240};

// The tests' own connection to the display, open for the whole run: an X server resets when its
// last client leaves, and a connection asked for meanwhile is refused.
class HeldConnection : public ::testing::Environment {
public:
    static Display* Get() { return display_; }
    void SetUp() override { display_ = XOpenDisplay(nullptr); }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
    }

private:
    static inline Display* display_ = nullptr;
};
const ::testing::Environment* const heldConnection = ::testing::AddGlobalTestEnvironment(new HeldConnection);

// One thing the player or the window manager does, as an event sent to the window.
struct Act {
    enum Kind { ButtonDown, ButtonUp, KeyDown, KeyUp, FocusLost, FocusLostToGrab } kind;
    unsigned detail = 0;  // the button, or the key's keysym
    Time time = 0;        // a key's time, in milliseconds
};

class X11GlxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        other_ = HeldConnection::Get();
        ASSERT_NE(other_, nullptr) << "the tests run under an X server (xvfb-run)";
        window_ = std::make_unique<X11GlxWindow>(kSize, "Railvex test", false, input_);
    }
    void TearDown() override { window_.reset(); }

    Window Id() const { return Window(window_->XWindowId()); }

    void Send(XEvent& event, long mask) {
        event.xany.window = Id();
        event.xany.display = other_;
        ASSERT_NE(XSendEvent(other_, Id(), False, mask, &event), 0);
    }

    // The event of each kind of act, and the mask the window selects it by.
    static std::pair<int, long> EventOf(Act::Kind kind) {
        switch (kind) {
            case Act::ButtonDown:
                return {ButtonPress, ButtonPressMask};
            case Act::ButtonUp:
                return {ButtonRelease, ButtonReleaseMask};
            case Act::KeyDown:
                return {KeyPress, KeyPressMask};
            case Act::KeyUp:
                return {KeyRelease, KeyReleaseMask};
            default:
                return {FocusOut, FocusChangeMask};
        }
    }

    void Do(const Act& act) {
        XEvent event{};
        const auto [type, mask] = EventOf(act.kind);
        event.type = type;
        if (type == ButtonPress || type == ButtonRelease) {
            event.xbutton.button = act.detail;
            event.xbutton.same_screen = True;
        } else if (type == KeyPress || type == KeyRelease) {
            event.xkey.keycode = XKeysymToKeycode(other_, act.detail);
            event.xkey.time = act.time;
            event.xkey.same_screen = True;
        } else {
            event.xfocus.mode = act.kind == Act::FocusLost ? NotifyNormal : NotifyGrab;
            event.xfocus.detail = NotifyNonlinear;
        }
        Send(event, mask);
    }

    // Waits until the window has taken everything sent so far: a pointer move to a place not
    // used before closes each batch, and the window's waiting returns when it arrives.
    void Deliver() {
        const int marker = ++markers_;
        XEvent motion{};
        motion.type = MotionNotify;
        motion.xmotion.x = marker;
        motion.xmotion.y = marker;
        motion.xmotion.same_screen = True;
        Send(motion, PointerMotionMask);
        XFlush(other_);
        for (int wait = 0; wait < 100 && input_.cursor.x != marker; ++wait) window_->WaitEvents(0.1);
        ASSERT_EQ(input_.cursor.x, marker) << "the window did not take the events sent to it";
    }

    // Waits until the window's input shows what the display did to it.
    template <typename Done>
    bool WaitFor(Done done) {
        XFlush(other_);
        for (int wait = 0; wait < 100 && !done(); ++wait) window_->WaitEvents(0.1);
        return done();
    }

    Atom AtomOf(const char* name) { return XInternAtom(other_, name, False); }

    void SetWindowState(long state) {
        const long value[2] = {state, long(None)};
        const Atom wmState = AtomOf("WM_STATE");
        XChangeProperty(other_, Id(), wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value), 2);
    }

    Display* other_ = nullptr;
    WindowInput input_;
    std::unique_ptr<X11GlxWindow> window_;
    int markers_ = 0;
};

TEST(GameWindowOnX11, TakesGlxWithAnOpenGlEs3ContextAtTheAskedSize) {
    GameWindow window(kSize, "Railvex test", false, GameWindow::ContextPath::Fastest);
    EXPECT_STREQ(window.ContextApi(), "GLX");
    EXPECT_EQ(window.FramebufferSize(), kSize);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
    EXPECT_NE(window.Renderer().find("llvmpipe"), std::string::npos) << window.Renderer();

    // The context draws into the window's framebuffer: a clear reads back, with the depth
    // buffer the game asked for and no stencil.
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(kSize.x / 2, kSize.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    GLint depthBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 0);
    window.SwapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Each case: what happens between two frames, then whether the finger is held for the frame
// after it and for the one after that (with nothing happening in between).
struct FingerCase {
    const char* name;
    std::vector<Act> acts;
    bool heldNow, heldNext;
};

TEST_F(X11GlxWindowTest, LeftButtonSpaceBarAndFocusDriveTheFinger) {
    const unsigned space = XK_space, a = XK_a;
    const std::vector<FingerCase> cases = {
        {"left button held", {{Act::ButtonDown, Button1}}, true, true},
        {"left button clicked within a frame", {{Act::ButtonDown, Button1}, {Act::ButtonUp, Button1}}, true, false},
        {"right button", {{Act::ButtonDown, Button3}}, false, false},
        {"space bar held", {{Act::KeyDown, space, 1000}}, true, true},
        {"space bar tapped", {{Act::KeyDown, space, 1000}, {Act::KeyUp, space, 1100}}, true, false},
        {"another key", {{Act::KeyDown, a, 1000}}, false, false},
        {"space bar held through its auto-repeat",
         {{Act::KeyDown, space, 1000},
          {Act::KeyUp, space, 1500},
          {Act::KeyDown, space, 1500},
          {Act::KeyUp, space, 1533},
          {Act::KeyDown, space, 1533}},
         true,
         true},
        {"space bar let go as another key goes down",
         {{Act::KeyDown, space, 1000}, {Act::KeyUp, space, 1500}, {Act::KeyDown, a, 1500}},
         true,
         false},
        {"focus lost with the button down", {{Act::ButtonDown, Button1}, {Act::FocusLost}}, true, false},
        {"focus lost with the space bar down", {{Act::KeyDown, space, 1000}, {Act::FocusLost}}, true, false},
        {"focus taken for a moment by a grab", {{Act::ButtonDown, Button1}, {Act::FocusLostToGrab}}, true, true},
    };
    for (const FingerCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (const Act& act : test.acts) Do(act);
        Deliver();
        EXPECT_EQ(input_.finger.TakeHeld(), test.heldNow);
        EXPECT_EQ(input_.finger.TakeHeld(), test.heldNext);
        // Let go of everything before the next case.
        Do({Act::ButtonUp, Button1});
        Do({Act::KeyUp, space, 5000});
        Deliver();
        input_.finger.TakeHeld();
        ASSERT_FALSE(input_.finger.TakeHeld());
    }
}

TEST_F(X11GlxWindowTest, KeepsTheSizeAndPointerTheDisplayReports) {
    EXPECT_EQ(input_.framebufferSize, kSize);
    EXPECT_EQ(input_.windowSize, kSize);

    XResizeWindow(other_, Id(), 200, 150);
    EXPECT_TRUE(WaitFor([&] { return input_.framebufferSize == glm::ivec2(200, 150); }))
        << input_.framebufferSize.x << " x " << input_.framebufferSize.y;
    EXPECT_EQ(input_.windowSize, glm::ivec2(200, 150));

    XEvent motion{};
    motion.type = MotionNotify;
    motion.xmotion.x = 123;
    motion.xmotion.y = 45;
    motion.xmotion.same_screen = True;
    Send(motion, PointerMotionMask);
    EXPECT_TRUE(WaitFor([&] { return input_.cursor == glm::dvec2(123, 45); }));
}

TEST_F(X11GlxWindowTest, F11CoversTheScreenAndGivesTheWindowBack) {
    // Xvfb has no window manager: the window itself covers the screen.
    const glm::ivec2 screen{DisplayWidth(other_, DefaultScreen(other_)), DisplayHeight(other_, DefaultScreen(other_))};
    ASSERT_NE(screen, kSize);
    Do({Act::KeyDown, XK_F11, 1000});
    Do({Act::KeyUp, XK_F11, 1100});
    EXPECT_TRUE(WaitFor([&] { return input_.framebufferSize == screen; }))
        << input_.framebufferSize.x << " x " << input_.framebufferSize.y;
    Do({Act::KeyDown, XK_F11, 2000});
    EXPECT_TRUE(WaitFor([&] { return input_.framebufferSize == kSize; }))
        << input_.framebufferSize.x << " x " << input_.framebufferSize.y;
}

TEST_F(X11GlxWindowTest, IconifiedAsTheWindowManagerSaysAndClosedByItsCloseButton) {
    SetWindowState(IconicState);
    EXPECT_TRUE(WaitFor([&] { return input_.iconified; }));
    SetWindowState(NormalState);
    EXPECT_TRUE(WaitFor([&] { return !input_.iconified; }));
    // A window manager that keeps no WM_STATE still unmaps the window it iconifies.
    XUnmapWindow(other_, Id());
    EXPECT_TRUE(WaitFor([&] { return input_.iconified; }));
    XMapWindow(other_, Id());
    EXPECT_TRUE(WaitFor([&] { return !input_.iconified; }));
    EXPECT_FALSE(input_.closeAsked);

    // A message of some other protocol asks nothing.
    XEvent message{};
    message.type = ClientMessage;
    message.xclient.message_type = AtomOf("WM_PROTOCOLS");
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(AtomOf("WM_TAKE_FOCUS"));
    Send(message, NoEventMask);
    Deliver();
    EXPECT_FALSE(input_.closeAsked);
    message.xclient.data.l[0] = long(AtomOf("WM_DELETE_WINDOW"));
    Send(message, NoEventMask);
    EXPECT_TRUE(WaitFor([&] { return input_.closeAsked; }));
}

TEST_F(X11GlxWindowTest, TellsTheWindowManagerItsTitleClassAndCloseButton) {
    char* name = nullptr;
    ASSERT_NE(XFetchName(other_, Id(), &name), 0);
    EXPECT_STREQ(name, "Railvex test");
    XFree(name);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(other_, Id(), &hint), 0);
    EXPECT_STREQ(hint.res_class, "Railvex test");
    XFree(hint.res_name);
    XFree(hint.res_class);
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_NE(XGetWMProtocols(other_, Id(), &protocols, &count), 0);
    const std::vector<Atom> listed(protocols, protocols + count);
    XFree(protocols);
    EXPECT_NE(std::find(listed.begin(), listed.end(), AtomOf("WM_DELETE_WINDOW")), listed.end());
}

// Run on a display without GLX (its own ctest entry): the attempt fails, and the connection it
// made is handed on open, with nothing of the attempt left on the display, so that the X server
// cannot reset before the EGL way in connects.
TEST(WithoutGlxTest, AFailedAttemptHandsItsConnectionOnOpenAndLeavesNoWindow) {
    Display* other = HeldConnection::Get();
    ASSERT_NE(other, nullptr) << "the tests run under an X server (xvfb-run)";
    const auto windowsOnTheDisplay = [&] {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        XQueryTree(other, DefaultRootWindow(other), &root, &parent, &children, &count);
        if (children) XFree(children);
        return count;
    };
    const unsigned windowsBefore = windowsOnTheDisplay();
    WindowInput input;
    XConnection kept;
    try {
        X11GlxWindow window(kSize, "Railvex test", false, input, &kept);
        ADD_FAILURE() << "a window was made on a display without GLX";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("GLX: ", 0), 0u) << error.what();
    }
    ASSERT_TRUE(kept) << "the failed attempt closed its connection";
    EXPECT_EQ(XPending(kept.Get()), 0) << "the kept connection is alive and readable";
    EXPECT_EQ(windowsOnTheDisplay(), windowsBefore);
}

}  // namespace
}  // namespace rv
