#include "platform/desktop/font_text_measurer.h"

#include <algorithm>
#include <cmath>

namespace Desktop {
namespace {

int PixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

}  // namespace

float FontTextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    const int size = PixelSize(fontSize);
    return static_cast<float>(PixelWidth(utf8, size, bold)) * fontSize / static_cast<float>(size);
}

int FontTextMeasurer::PixelWidth(std::string_view utf8, int pixelSize, bool bold) const {
    Line line{std::string(utf8), pixelSize, bold};
    if (const auto found = _widths.find(line); found != _widths.end()) {
        return found->second;
    }
    if (_widths.size() >= kMostRemembered) {
        _widths.clear();
    }
    const int width = _fonts->LineWidth(utf8, pixelSize, bold);
    _widths.emplace(std::move(line), width);
    return width;
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    const int size = PixelSize(fontSize);
    return static_cast<float>(_fonts->LineHeight(size)) * fontSize / static_cast<float>(size);
}

}  // namespace Desktop
