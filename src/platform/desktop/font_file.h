#pragma once

#include <filesystem>
#include <memory>

struct SDL_RWops;
typedef struct _TTF_Font TTF_Font;

namespace Desktop {

// A font file opened once, from which any number of faces are opened: each size of a face would
// otherwise open the file again. Faces read it through one shared stream, which is safe as every
// read names its offset, on the one thread that draws text. Outlives its faces.
class FontFile final {
  public:
    // Null when the file cannot be opened.
    static std::shared_ptr<const FontFile> Open(const std::filesystem::path& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // A new face of the file at the pixel size; null (with the library's error set) when it fails.
    TTF_Font* OpenFace(int pixelSize, int faceIndex) const;

  private:
    explicit FontFile(SDL_RWops* stream) : _stream(stream) {}

    SDL_RWops* _stream;
};

}  // namespace Desktop
