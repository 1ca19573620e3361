/*
 * Sets up a surfaceless EGL context, then a framebuffer picture that takes the place of a window
 * as the drawing target. The context has to be current before the picture is made and until it is
 * destroyed, which fixes the order of both constructor and destructor. Each failed step ends in
 * Fail, which throws.
 */
#include "app/icon/OffscreenGl.h"

#include <cstdio>
#include <string>

#include <EGL/eglext.h>

namespace rv {

namespace {
[[noreturn]] void Fail(const std::string& what) {
    char code[16];
    // eglGetError reports on the latest EGL call in this thread and clears it, so no other EGL
    // call may come between the failure and this one.
    std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
    throw std::runtime_error(what + " (EGL error " + code +
                             "); Mesa's EGL and GLES drivers are needed (scripts/install-deps installs them)");
}
}  // namespace

OffscreenGl::OffscreenGl(glm::ivec2 size) : size_(size) {
    MakeContext();
    picture_.emplace(size);
    if (!picture_->Complete()) Fail("cannot draw into a picture");
}

OffscreenGl::~OffscreenGl() {
    picture_.reset();  // while its context is still current
    // A context that is still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

void OffscreenGl::MakeContext() {
    // An extension's function is looked up at run time.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) Fail("this EGL cannot choose a platform");
    display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr))
        Fail("cannot open Mesa's surfaceless EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) Fail("EGL has no OpenGL ES");
    // The surface type is named because EGL otherwise asks for window support.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no match, so the count is tested too.
    if (!eglChooseConfig(display_, wanted, &config, 1, &configs) || configs == 0)
        Fail("EGL offers no OpenGL ES 3.0 configuration");
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    if (context_ == EGL_NO_CONTEXT) Fail("cannot make an OpenGL ES 3.0 context");
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        Fail("cannot use a context without a surface");
}

}  // namespace rv
