#pragma once

#include <string_view>

#include "platform/engine/world.h"

namespace Varnex {

// Which first-time explanations still have to be shown (world.Service<Onboarding>()). Each step is
// shown once per installation: the progress store remembers it from the moment it starts, so a
// player who skips it or quits halfway is not taught again. A bot's runs switch it off.
class Onboarding final : public Engine::WorldService {
  public:
    // The pointing hand over a free tile of the first level, then over the bar.
    static constexpr std::string_view FirstLevel = "FirstLevel";
    // The level the first-level steps are shown on.
    static constexpr int FirstLevelId = 0;

    explicit Onboarding(Engine::World& /*world*/) {}

    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }

    // True when `step` should be shown now; it then counts as shown from here on.
    bool Begin(std::string_view step);

  private:
    bool _enabled = true;
};

}  // namespace Varnex
