#pragma once

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace Desktop {

// An offscreen framebuffer with an RGBA8 colour texture and a 16-bit depth buffer. The frame is
// drawn into one so the still board can be copied in with its depth, and so screenshots read the
// same pixels whatever the window system does with its own buffers.
class RenderTarget final {
  public:
    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates the buffers when the size changed; true when it did (their contents are lost).
    bool Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return _size; }
    // Binds it for drawing and reading, with the viewport covering it.
    void Bind() const;
    // Copies colour and depth into another target of the same size.
    void CopyTo(const RenderTarget& other) const;
    // Copies colour to the window's framebuffer, which is `size` pixels.
    void PresentTo(glm::ivec2 windowSize) const;

  private:
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    glm::ivec2 _size{0};
};

}  // namespace Desktop
