/*
 * Uploads premultiplied pixels into an OpenGL texture, with an optional chain of smaller levels
 * made on the CPU, and converts straight alpha to the premultiplied form the constructor expects.
 * Construction, binding and destruction all need the GL context to be current.
 */
#include "platform/desktop/gl_texture.h"

#include <vector>

#include "platform/desktop/sdl_pixels.h"

namespace Desktop {

// Leaves the new texture bound on whichever unit was active, replacing that unit's earlier 2D
// binding.
GlTexture::GlTexture(int width, int height, std::span<const std::uint8_t> premultipliedRgba, bool mipmaps)
    : _width(width), _height(height) {
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. This is context state, so it stays set for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows arrive top first; the UV mapping of every pass flips v, so no copy is needed here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultipliedRgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        const std::vector<Engine::PixelImage> levels = HalvingChain(
            Engine::PixelImage{width, height, {premultipliedRgba.begin(), premultipliedRgba.end()}});
        // The first image of the chain goes to level 1, since level 0 is the full picture uploaded
        // above.
        for (std::size_t level = 0; level < levels.size(); ++level) {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), GL_RGBA8, levels[level].width,
                         levels[level].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
        }
        // Without this limit, a chain that stops before 1x1 would leave the texture incomplete
        // under a mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
        // Nearest mip level with linear filtering inside it: trilinear costs too much in software.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &_id);
}

// The chosen unit stays active afterwards, so later texture calls act on it.
void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

void PremultiplyAlpha(std::span<std::uint8_t> rgba) {
    // Goes by whole pixels; one to three leftover bytes at the end stay untouched.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 3 at alpha 128 gives (384 + 127) / 255 = 2, where
            // plain division gives 1. Alpha 255 leaves the colour unchanged.
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

}  // namespace Desktop
