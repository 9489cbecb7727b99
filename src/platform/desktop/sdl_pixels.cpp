/*
 * Turns SDL surfaces into tightly packed RGBA images and derives further images from those:
 * resized, centred in a square, or halved down to one pixel. The work is done on the CPU with 4
 * bytes a pixel and leaves the inputs unchanged. HalvingChain makes its levels through
 * ResizeImage, so a change to the averaging there changes the mipmaps too.
 */
#include "platform/desktop/sdl_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Desktop {

Engine::PixelImage ToPixelImage(SDL_Surface& surface) {
    Engine::PixelImage image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // The surface's pitch may be wider than rowBytes while the image has no padding, so rows
        // are copied one at a time.
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

Engine::PixelImage ResizeImage(const Engine::PixelImage& source, int width, int height) {
    Engine::PixelImage out{width, height,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    if (source.width <= 0 || source.height <= 0) {
        return out;
    }
    const float stepX = static_cast<float>(source.width) / static_cast<float>(width);
    const float stepY = static_cast<float>(source.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(static_cast<float>(y) * stepY);
        const int y1 =
            std::max(y0 + 1, std::min(source.height, static_cast<int>(static_cast<float>(y + 1) * stepY)));
        for (int x = 0; x < width; ++x) {
            // Shrinking 5 columns to 2 gives a step of 2.5: pixel 0 averages columns 0 and 1,
            // pixel 1 columns 2 to 4. When enlarging, the range could come out empty; the max
            // below keeps it at one column, which also keeps count above zero.
            const int x0 = static_cast<int>(static_cast<float>(x) * stepX);
            const int x1 =
                std::max(x0 + 1, std::min(source.width, static_cast<int>(static_cast<float>(x + 1) * stepX)));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const auto at = static_cast<std::size_t>(sy * source.width + sx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += source.rgba[at + static_cast<std::size_t>(c)];
                    }
                }
            }
            const auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const auto to = static_cast<std::size_t>(y * width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to the nearest value: a sum of 5 over 2 pixels
                // gives 3, not 2.
                out.rgba[to + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return out;
}

Engine::PixelImage CentredInSquare(const Engine::PixelImage& image, int side) {
    Engine::PixelImage square{side, side,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(side * side) * 4, 0)};
    // An odd remainder goes to the right and the bottom: 5 pixels in 8 leave 1 on the left and 2
    // on the right.
    const int left = (side - image.width) / 2;
    const int top = (side - image.height) / 2;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(square.rgba.data() + static_cast<std::size_t>((top + y) * side + left) * 4,
                    image.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return square;
}

std::vector<Engine::PixelImage> HalvingChain(const Engine::PixelImage& base) {
    std::vector<Engine::PixelImage> levels;
    const Engine::PixelImage* previous = &base;
    // A 5 x 3 base gives 2 x 1 and then 1 x 1. The base itself is not in the list, and a 1 x 1
    // base gives an empty one.
    while (previous->width > 1 || previous->height > 1) {
        levels.push_back(
            ResizeImage(*previous, std::max(1, previous->width / 2), std::max(1, previous->height / 2)));
        // Adding a level may move the earlier ones in memory, so the pointer is taken afresh each
        // time.
        previous = &levels.back();
    }
    return levels;
}

}  // namespace Desktop
