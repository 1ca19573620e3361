/*
 * Creates a colour renderbuffer, attaches it to a framebuffer that stays bound for the drawing
 * that follows, and records whether GL accepts the pair.
 */
#include "app/render/PictureFramebuffer.h"

namespace rv {

PictureFramebuffer::PictureFramebuffer(glm::ivec2 size) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Only colour is stored: with no depth attachment, depth tests here always pass.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, size.x, size.y);
}

PictureFramebuffer::~PictureFramebuffer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
}

}  // namespace rv
