#pragma once

#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Varnex {

class DailyRewardController;

// The daily reward screen, built hidden: a card per day of the cycle with its coin amount (a
// check mark once claimed), the claim button or the same-day notice, and a close button. The
// days and their amounts come from the asset "settings/daily_rewards".
class DailyScreenBuilder final {
  public:
    static constexpr int SortingOrder = 17;
    static constexpr std::string_view RewardsAsset = "settings/daily_rewards";

    static DailyRewardController& Build(Engine::World& world);
    // The coin amounts of the day entries in cycle order; empty, with a log line, when the asset is
    // missing or malformed.
    static std::vector<int> LoadRewards(Engine::World& world);
};

}  // namespace Varnex
