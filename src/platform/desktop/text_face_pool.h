#pragma once

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

class FontFile;

// Faces of one font file at the pixel sizes texts ask for. Opening a face costs about 6 ms and
// a third of a megabyte, and a scale animation asks for a new size every frame; so only a few are
// kept open, and a size that is not among them takes over the face used longest ago, which
// resizing makes ready in a fraction of a millisecond.
class TextFacePool final {
  public:
    TextFacePool(std::shared_ptr<const FontFile> file, int faceIndex, std::size_t capacity);
    ~TextFacePool();
    TextFacePool(const TextFacePool&) = delete;
    TextFacePool& operator=(const TextFacePool&) = delete;

    // A face at the size and weight, light-hinted with subpixel positions; valid until the next
    // call. Null when the face cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);
    std::size_t OpenFaces() const { return _faces.size(); }

  private:
    struct Entry {
        TTF_Font* face = nullptr;
        int pixelSize = 0;
        bool bold = false;
        std::uint64_t lastUsed = 0;
    };

    std::shared_ptr<const FontFile> _file;
    int _faceIndex;
    std::size_t _capacity;
    std::vector<Entry> _faces;
    std::uint64_t _uses = 0;
};

}  // namespace Desktop
