/*
 * Asks the font set for metrics at a whole pixel size, then multiplies by fontSize over that size,
 * so 15.4 is measured at 15 and scaled by 15.4 / 15.
 */
#include "platform/desktop/font_text_measurer.h"

#include <algorithm>
#include <cmath>

namespace Desktop {
namespace {

// At least 1 because both callers divide by it: 0.3 rounds to 0 and is measured at 1.
int PixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

}  // namespace

float FontTextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    const int size = PixelSize(fontSize);
    return static_cast<float>(_fonts->LineWidth(utf8, size, bold)) * fontSize / static_cast<float>(size);
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    const int size = PixelSize(fontSize);
    return static_cast<float>(_fonts->LineHeight(size)) * fontSize / static_cast<float>(size);
}

}  // namespace Desktop
