#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/desktop/pixel_rect.h"

namespace Desktop {

// An offscreen framebuffer with an 8-bit BGRA colour texture and a 16-bit depth buffer. The frame
// is drawn into one so it can be kept from one frame to the next and the still board copied in,
// and so screenshots read the same pixels whatever the window system does with its own buffers.
//
// Its rows are stored top row first, in the window's byte order, as window systems keep their own
// buffers: presenting is then a plain copy of memory, where a software driver would otherwise run
// a shader over every pixel to flip and swizzle the frame (10 ms of a 1080x1920 frame on two
// cores). Whatever draws into a target puts `TopRowFirst()` in front of its projection.
class RenderTarget final {
  public:
    // Maps clip space so that the top of the picture lands in the target's first row.
    static glm::mat4 TopRowFirst();

    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates the buffers when the size changed; true when it did (their contents are lost).
    bool Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return _size; }
    // Binds it for drawing and reading, with the viewport covering it.
    void Bind() const;
    // The same without the depth buffer, for what draws no depth: a software driver fills flat
    // layers several times faster into a framebuffer with no depth buffer attached, depth testing
    // off or not.
    void BindColorOnly() const;
    // Copies the colour of `region` into the same place of another target of the same size, and
    // leaves that target bound. A scissor test must be off: with one, drivers copy through a
    // shader rather than as memory.
    void CopyColorTo(const RenderTarget& other, const PixelRect& region) const;
    // Copies colour to the window's framebuffer, which is `size` pixels.
    void PresentTo(glm::ivec2 windowSize) const;

  private:
    GLuint _framebuffer = 0;
    GLuint _colorOnlyFramebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    glm::ivec2 _size{0};
};

}  // namespace Desktop
