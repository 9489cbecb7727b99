/*
 * Hands out font faces by size and weight: a match is reused, a new face is opened while there is
 * room, and after that the least recently requested one is resized. A counter stamped on entries
 * at each request gives that order. The pool closes the faces itself.
 */
#include "platform/desktop/text_face_pool.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/desktop/font_file.h"

namespace Desktop {
namespace {

void Style(TTF_Font* face, bool bold) {
    // Light hinting with subpixel positions keeps widths proportional to the size, so a layout
    // measured in canvas units holds when drawn at the screen's scale.
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
}

}  // namespace

// A capacity of 0 becomes 1, so the search for the oldest entry never meets an empty list.
TextFacePool::TextFacePool(std::shared_ptr<const FontFile> file, int faceIndex, std::size_t capacity)
    : _file(std::move(file)), _faceIndex(faceIndex), _capacity(std::max<std::size_t>(1, capacity)) {}

TextFacePool::~TextFacePool() {
    for (const Entry& entry : _faces) {
        TTF_CloseFont(entry.face);
    }
}

TTF_Font* TextFacePool::Get(int pixelSize, bool bold) {
    ++_uses;
    const auto found = std::find_if(_faces.begin(), _faces.end(), [&](const Entry& entry) {
        return entry.pixelSize == pixelSize && entry.bold == bold;
    });
    if (found != _faces.end()) {
        found->lastUsed = _uses;
        return found->face;
    }
    if (_faces.size() < _capacity) {
        TTF_Font* face = _file->OpenFace(pixelSize, _faceIndex);
        if (face == nullptr) {
            return nullptr;
        }
        Style(face, bold);
        _faces.push_back({face, pixelSize, bold, _uses});
        return face;
    }
    // With room for two, requests for sizes 10, 12, 10 and 14 give 12's face to 14.
    Entry& oldest = *std::min_element(_faces.begin(), _faces.end(),
                                      [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    // The entry is rewritten only after the resize succeeds, so a failure leaves its recorded size
    // and weight.
    if (TTF_SetFontSize(oldest.face, pixelSize) != 0) {
        return nullptr;
    }
    Style(oldest.face, bold);
    oldest = {oldest.face, pixelSize, bold, _uses};
    return oldest.face;
}

}  // namespace Desktop
