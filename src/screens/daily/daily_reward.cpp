#include "screens/daily/daily_reward.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace Varnex {

DailyReward::DailyReward(int reward, Engine::GameObject& uncollectedInfo, Engine::GameObject& collectedInfo,
                         Engine::Text& rewardAmount)
    : _reward(reward),
      _uncollectedInfo(Engine::RefTo(uncollectedInfo)),
      _collectedInfo(Engine::RefTo(collectedInfo)),
      _rewardAmount(Engine::RefTo(rewardAmount)) {}

void DailyReward::Init(bool collected) {
    _collectedInfo->SetActive(collected);
    _uncollectedInfo->SetActive(!collected);
    _rewardAmount->SetText(std::to_string(_reward));
}

bool DailyReward::Collected() const {
    return _collectedInfo->ActiveSelf();
}

}  // namespace Varnex
