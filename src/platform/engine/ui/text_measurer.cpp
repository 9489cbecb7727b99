/*
 * Sizes text from its code points alone, with no font, and keeps the world's current measurer,
 * which starts as this estimator.
 */
#include "platform/engine/ui/text_measurer.h"

#include <cassert>

#include "platform/engine/ui/utf8.h"

namespace Engine {
namespace {

constexpr float kNarrowAdvance = 0.55f;
constexpr float kBoldWidening = 1.05f;
constexpr float kLineHeight = 1.2f;

}  // namespace

float EstimatingTextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    // Three narrow letters at size 20 give 1.65 ems, so 33 units, or 34.65 in bold.
    float ems = 0.0f;
    for (std::size_t at = 0; at < utf8.size(); at += Utf8::CharLength(utf8, at)) {
        ems += Utf8::IsWide(Utf8::DecodeAt(utf8, at)) ? 1.0f : kNarrowAdvance;
    }
    return ems * fontSize * (bold ? kBoldWidening : 1.0f);
}

float EstimatingTextMeasurer::LineHeight(float fontSize) const {
    return fontSize * kLineHeight;
}

TextMeasurement::TextMeasurement(World& /*world*/) : _measurer(std::make_unique<EstimatingTextMeasurer>()) {}

void TextMeasurement::SetMeasurer(std::unique_ptr<TextMeasurer> measurer) {
    assert(measurer != nullptr && "a text measurer is required");
    // The old measurer is destroyed here, so a reference from Measurer() must not be kept across a
    // swap.
    _measurer = std::move(measurer);
}

}  // namespace Engine
