#include "platform/desktop/emoji_face.h"

#include <SDL_ttf.h>

#include <mutex>
#include <string>

#include "platform/desktop/sdl_pixels.h"
#include "platform/engine/log.h"

namespace Desktop {

std::unique_ptr<EmojiFace> EmojiFace::Open() {
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("Desktop: font rendering is unavailable (") + TTF_GetError() + ").");
        return nullptr;
    }
    // Every point size gives the same bitmaps; 109 is the size the font was drawn for.
    TTF_Font* font = TTF_OpenFont(kPath, 109);
    if (font == nullptr) {
        Engine::Log::Error(std::string("Desktop: the emoji font ") + kPath +
                           " is missing; install the Debian package fonts-noto-color-emoji.");
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<EmojiFace>(new EmojiFace(font));
}

EmojiFace::~EmojiFace() {
    TTF_CloseFont(_font);
    TTF_Quit();
}

Engine::PixelImage EmojiFace::Render(std::string_view utf8) const {
    const std::lock_guard lock(_mutex);
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return {};
    }
    Engine::PixelImage image = ToPixelImage(*surface);
    SDL_FreeSurface(surface);
    // The library keeps every colour glyph it draws (70 kB each at the built-in size), though
    // every caller keeps the picture it gets; setting the hinting again drops those copies.
    TTF_SetFontHinting(_font, TTF_GetFontHinting(_font));
    return image;
}

int EmojiFace::Width(std::string_view utf8) const {
    const std::lock_guard lock(_mutex);
    const std::string text(utf8);
    int width = 0;
    TTF_SizeUTF8(_font, text.c_str(), &width, nullptr);
    return width;
}

int EmojiFace::Height() const {
    const std::lock_guard lock(_mutex);
    return TTF_FontHeight(_font);
}

bool EmojiFace::Has(char32_t codePoint) const {
    const std::lock_guard lock(_mutex);
    return TTF_GlyphIsProvided32(_font, codePoint) != 0;
}

}  // namespace Desktop
