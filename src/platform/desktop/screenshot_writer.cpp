/*
 * Reads the bound framebuffer back from OpenGL, copies it row by row into an SDL surface with the
 * alpha forced to opaque, and has SDL_image save that surface as a PNG.
 */
#include "platform/desktop/screenshot_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace Desktop {

bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Engine::Log::Error("Desktop: no frame to write to " + file.string() + ".");
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(size.y));
    // With alignment 1 the rows come back without padding, rowBytes apart, which is how the copy
    // below finds them. The setting is global GL state and stays at 1 after this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Engine::Log::Error(std::string("Desktop: cannot hold the screenshot (") + SDL_GetError() + ").");
        return false;
    }
    // The frame stores its top row first, as PNG does. It is opaque whatever alpha the blending
    // left behind.
    for (int y = 0; y < size.y; ++y) {
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        // SDL may pad its rows, so the two sides advance by different strides: the surface by its
        // pitch, the pixels by rowBytes.
        std::memcpy(row, pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        for (std::size_t x = 3; x < rowBytes; x += 4) {
            row[x] = 255;
        }
    }
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!written) {
        Engine::Log::Error("Desktop: cannot write the screenshot " + file.string() + " (" + IMG_GetError() +
                           ").");
    }
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace Desktop
