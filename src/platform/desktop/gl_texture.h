#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <span>

namespace Desktop {

// One 2D RGBA texture holding premultiplied alpha (every texture the renderer samples does, so one
// blend function serves sprites, emoji and text). Owns the GL name.
class GlTexture final {
  public:
    // Rows from the top, 8-bit RGBA, already premultiplied.
    GlTexture(int width, int height, std::span<const std::uint8_t> premultipliedRgba, bool mipmaps);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    void Bind(int unit) const;

  private:
    GLuint _id = 0;
    int _width;
    int _height;
};

// Straight alpha to premultiplied, in place (RGBA bytes).
void PremultiplyAlpha(std::span<std::uint8_t> rgba);

}  // namespace Desktop
