#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

// A font file opened once and mapped into memory, from which any number of faces are opened:
// each size of a face would otherwise open and read the file again. The mapping is shared with
// the system's file cache, so only the parts the faces read take memory. Outlives its faces.
class FontFile final {
  public:
    // Null when the file cannot be opened or mapped.
    static std::shared_ptr<const FontFile> Open(const std::filesystem::path& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // A new face of the file at the pixel size; null (with the library's error set) when it fails.
    TTF_Font* OpenFace(int pixelSize, int faceIndex) const;

  private:
    FontFile(const void* data, std::size_t size) : _data(data), _size(size) {}

    const void* _data;
    std::size_t _size;
};

}  // namespace Desktop
