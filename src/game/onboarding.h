#pragma once

#include <optional>
#include <string_view>

#include "game/help_button_type.h"
#include "platform/engine/world.h"

namespace Varnex {

// Which first-time explanations still have to be shown (world.Service<Onboarding>()). Each step is
// shown once per installation: the progress store remembers it from the moment it starts, so a
// player who skips it or quits halfway is not taught again. A bot's runs switch it off.
// The first level teaches the tiles and the bar; each tool is then introduced on a level of its
// own, with one use of it free on that level.
class Onboarding final : public Engine::WorldService {
  public:
    // The pointing hand over a free tile of the first level, then over the bar.
    static constexpr std::string_view FirstLevel = "FirstLevel";
    static constexpr int FirstLevelId = 0;

    explicit Onboarding(Engine::World& /*world*/) {}

    // The tool whose lesson is given on a level, if any.
    static std::optional<HelpButtonType> ToolTaughtOn(int levelId);

    void SetEnabled(bool enabled) { _enabled = enabled; }

    // True when `step` should be shown now; it then counts as shown from here on.
    bool Begin(std::string_view step);
    // Starts the lesson of the tool taught on `levelId` when it is due: true, and one use of the
    // tool is free until the next level starts.
    bool BeginToolLesson(int levelId);
    bool HasFreeUse(HelpButtonType tool) const { return _freeTool == tool; }
    // Spends the free use of `tool` when there is one.
    bool TakeFreeUse(HelpButtonType tool);
    // A new level: a free use not taken is gone.
    void EndLevel() { _freeTool.reset(); }

  private:
    bool _enabled = true;
    std::optional<HelpButtonType> _freeTool;
};

}  // namespace Varnex
