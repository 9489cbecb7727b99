#include "platform/desktop/text_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace Desktop {
namespace {

std::uint32_t Byte(float channel) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

bool PowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

// The least side from `side` up that is not a power of two (one more; two more for a side of one).
int NotPowerOfTwo(int side) {
    while (PowerOfTwo(side)) {
        ++side;
    }
    return side;
}

// The line with clear rows below it when its height is a power of two, and clear columns to its
// right when its width is: the software driver builds separate drawing code for textures with
// such sides (20-30 ms on a start with no shader cache, for each program that meets one), and text
// lines are the only textures that can have any size.
Engine::PixelImage WithoutPowerOfTwoSides(Engine::PixelImage line) {
    const int width = NotPowerOfTwo(line.width);
    const int height = NotPowerOfTwo(line.height);
    if (width == line.width && height == line.height) {
        return line;
    }
    Engine::PixelImage padded{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0)};
    for (int y = 0; y < line.height; ++y) {
        std::copy_n(line.rgba.begin() + static_cast<std::ptrdiff_t>(y * line.width) * 4, line.width * 4,
                    padded.rgba.begin() + static_cast<std::ptrdiff_t>(y * width) * 4);
    }
    return padded;
}

}  // namespace

TextTextureCache::Drawn TextTextureCache::Get(const Showing& showing, const std::string& text, int pixelSize,
                                              int restingPixelSize, bool bold, const Engine::Color& color) {
    if (text.empty() || !_fonts || pixelSize <= 0) {
        return {};
    }
    const Key key{text, pixelSize, bold, Byte(color.r) << 16 | Byte(color.g) << 8 | Byte(color.b)};
    Shown& shown = _shown[showing];
    const bool sameLine = shown.drawn.SameLine(key);
    // Asked again within the frame (a frame drawn in several regions), it gets the same answer.
    if (!(sameLine && shown.frame == _frame && shown.asked == pixelSize)) {
        const bool drawnLastFrame = sameLine && shown.frame + 1 == _frame;
        shown.held = drawnLastFrame && shown.asked == pixelSize ? shown.held + 1 : 0;
        if (!drawnLastFrame || !KeepsTexture(shown, pixelSize, restingPixelSize)) {
            shown.drawn = key;
            if (drawnLastFrame && pixelSize > shown.asked) {
                const int ahead = static_cast<int>(std::lround(kGrowthAhead * static_cast<float>(pixelSize)));
                shown.drawn.pixelSize = std::max(pixelSize, std::min(ahead, restingPixelSize));
            }
        }
        shown.asked = pixelSize;
        shown.frame = _frame;
    }
    Entry& entry = Made(shown.drawn, color);
    entry.lastUsed = _frame;
    return {entry.texture.get(), static_cast<float>(pixelSize) / static_cast<float>(shown.drawn.pixelSize)};
}

bool TextTextureCache::KeepsTexture(const Shown& shown, int pixelSize, int restingPixelSize) const {
    const bool onItsWay = shown.drawn.pixelSize > pixelSize && shown.drawn.pixelSize <= restingPixelSize &&
                          shown.held < kSettleFrames;
    return (shown.held == 0 || onItsWay) &&
           static_cast<float>(pixelSize) <= kMostStretch * static_cast<float>(shown.drawn.pixelSize) &&
           _entries.contains(shown.drawn);
}

TextTextureCache::Entry& TextTextureCache::Made(const Key& key, const Engine::Color& color) {
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        DropOtherSizes(key);
        ++_made;
        const Engine::PixelImage line = WithoutPowerOfTwoSides(_fonts->RenderLine(
            key.text, key.pixelSize, key.bold, Engine::Color{color.r, color.g, color.b, 1.0f}));
        found =
            _entries
                .emplace(key, Entry{std::make_unique<GlTexture>(line.width, line.height, line.rgba, false)})
                .first;
    }
    return found->second;
}

void TextTextureCache::DropOtherSizes(const Key& kept) {
    // Keys sort by text first, so every size of the line lies in one run.
    auto entry = _entries.lower_bound(Key{kept.text, std::numeric_limits<int>::min(), false, 0});
    while (entry != _entries.end() && entry->first.text == kept.text) {
        entry = entry->first.SameLine(kept) && entry->second.lastUsed != _frame ? _entries.erase(entry)
                                                                                : std::next(entry);
    }
}

void TextTextureCache::EndFrame() {
    ++_frame;
    if (_frame % 30 == 0) {
        std::erase_if(_entries,
                      [this](const auto& entry) { return _frame - entry.second.lastUsed > kKeepFrames; });
        std::erase_if(_shown, [this](const auto& shown) { return _frame - shown.second.frame > 1; });
    }
}

}  // namespace Desktop
