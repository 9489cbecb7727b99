#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/world.h"

namespace Engine {

// Font metrics for laying out texts. Sizes are in the caller's units: a line measured at font
// size s comes back in the same units s is in (canvas units for UI texts).
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // The advance width of one line (no line breaks in it).
    virtual float LineWidth(std::string_view utf8, float fontSize, bool bold) const = 0;
    // The distance from one line's top to the next.
    virtual float LineHeight(float fontSize) const = 0;
};

// The headless stand-in for real fonts, deterministic so layouts can be tested: wide characters
// (CJK, full-width forms, emoji) advance a full font size, everything else a little over half of
// it; bold text is a twentieth wider.
class EstimatingTextMeasurer final : public TextMeasurer {
  public:
    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;
};

// The world's text measurer. It starts as the estimating one; the desktop runtime installs one
// with real font metrics.
class TextMeasurement final : public WorldService {
  public:
    explicit TextMeasurement(World& world);

    const TextMeasurer& Measurer() const { return *_measurer; }
    void SetMeasurer(std::unique_ptr<TextMeasurer> measurer);

  private:
    std::unique_ptr<TextMeasurer> _measurer;
};

}  // namespace Engine
