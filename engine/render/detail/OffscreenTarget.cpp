/*
 * Draws go into a framebuffer made of two renderbuffers, and a blit carries the colour on to
 * another framebuffer. Prepare must have returned true before drawing or CopyTo. Release frees the
 * GL names, so their context must be current when the size changes and on destruction.
 */
#include "engine/render/detail/OffscreenTarget.h"

#include "engine/render/detail/GlApi.h"

namespace crowdrig {

OffscreenTarget::~OffscreenTarget() {
    Release();
}

void OffscreenTarget::Release() {
    // GL ignores the name 0 in deletes, so this also works before anything was made.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

bool OffscreenTarget::Prepare(int width, int height) {
    if (_framebuffer != 0 && width == _width && height == _height) {
        return true;
    }
    Release();
    // Zero samples asks for an ordinary buffer.
    const int samples = _samples > 1 ? _samples : 0;
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, _colorFormat, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild leaves framebuffer 0 bound, so the caller must bind Framebuffer() before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    // The size is stored only on success; after a failure the next Prepare tries again.
    _width = width;
    _height = height;
    _copyChecked = false;
    return true;
}

bool OffscreenTarget::CopyTo(uint32_t framebuffer, int width, int height) {
    // Asking for errors stalls a browser's GL, so only the first copy of a size is checked.
    const bool check = !_copyChecked;
    if (check) {
        // The limit of 8 ends the loop even if errors keep coming.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
            // earlier errors are not this copy's
        }
    }
    const bool stretched = width != _width || height != _height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
    // The blit needed separate read and draw bindings; this points both at the destination.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Set even when the copy fails, so a failure is reported once and the caller must act on that
    // first false.
    _copyChecked = true;
    return !check || glGetError() == GL_NO_ERROR;
}

} // namespace crowdrig
