#pragma once

#include <memory>

#include "platform/desktop/font_set.h"
#include "platform/engine/ui/text_measurer.h"

namespace Desktop {

// The engine's text metrics from the real fonts. Measures at the nearest whole pixel size and
// scales back to the caller's units, the way the UI pass draws.
class FontTextMeasurer final : public Engine::TextMeasurer {
  public:
    explicit FontTextMeasurer(std::shared_ptr<const FontSet> fonts) : _fonts(std::move(fonts)) {}

    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

  private:
    std::shared_ptr<const FontSet> _fonts;
};

}  // namespace Desktop
