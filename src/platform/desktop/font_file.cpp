#include "platform/desktop/font_file.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Desktop {

std::shared_ptr<const FontFile> FontFile::Open(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat facts {};
    void* data = MAP_FAILED;
    if (::fstat(descriptor, &facts) == 0 && facts.st_size > 0) {
        data =
            ::mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    // The mapping stays valid once the file is closed.
    ::close(descriptor);
    if (data == MAP_FAILED) {
        return nullptr;
    }
    return std::shared_ptr<const FontFile>(new FontFile(data, static_cast<std::size_t>(facts.st_size)));
}

FontFile::~FontFile() {
    ::munmap(const_cast<void*>(_data), _size);
}

TTF_Font* FontFile::OpenFace(int pixelSize, int faceIndex) const {
    SDL_RWops* stream = SDL_RWFromConstMem(_data, static_cast<int>(_size));
    // The face closes the stream with itself.
    return stream != nullptr ? TTF_OpenFontIndexRW(stream, 1, pixelSize, faceIndex) : nullptr;
}

}  // namespace Desktop
