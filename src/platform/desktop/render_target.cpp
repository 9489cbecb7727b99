#include "platform/desktop/render_target.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/engine/log.h"

namespace Desktop {

glm::mat4 RenderTarget::TopRowFirst() {
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
}

RenderTarget::RenderTarget() {
    glGenFramebuffers(1, &_framebuffer);
    glGenFramebuffers(1, &_colorOnlyFramebuffer);
    glGenTextures(1, &_color);
    glGenRenderbuffers(1, &_depth);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteFramebuffers(1, &_colorOnlyFramebuffer);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

bool RenderTarget::Resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size == _size) {
        return false;
    }
    _size = size;
    glBindTexture(GL_TEXTURE_2D, _color);
    // The unsized format lets the driver keep the texture in the BGRA order named here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Sixteen bits cut the view depth into 65536 steps, far finer than tile layers stand apart.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, _colorOnlyFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Our own buffers in standard formats: a driver refusing them cannot draw anything at all.
        Engine::Log::Error("Desktop: the driver refuses an offscreen framebuffer of " +
                           std::to_string(size.x) + "x" + std::to_string(size.y) + " (status " +
                           std::to_string(status) + ").");
    }
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::BindColorOnly() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _colorOnlyFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::CopyColorTo(const RenderTarget& other, const PixelRect& region) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other._framebuffer);
    const int right = region.x + region.width;
    const int bottom = region.y + region.height;
    glBlitFramebuffer(region.x, region.y, right, bottom, region.x, region.y, right, bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    other.Bind();
}

void RenderTarget::PresentTo(glm::ivec2 windowSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Turned over here and again by the driver, whose window rows also start at the top: a copy.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, windowSize.y, windowSize.x, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

}  // namespace Desktop
