#include "platform/desktop/font_file.h"

#include <SDL_ttf.h>

namespace Desktop {

std::shared_ptr<const FontFile> FontFile::Open(const std::filesystem::path& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    return stream != nullptr ? std::shared_ptr<const FontFile>(new FontFile(stream)) : nullptr;
}

FontFile::~FontFile() {
    SDL_RWclose(_stream);
}

TTF_Font* FontFile::OpenFace(int pixelSize, int faceIndex) const {
    // A face takes the stream from where it stands as the file's start.
    SDL_RWseek(_stream, 0, RW_SEEK_SET);
    return TTF_OpenFontIndexRW(_stream, 0, pixelSize, faceIndex);
}

}  // namespace Desktop
