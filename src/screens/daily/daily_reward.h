#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Varnex {

// One day of the daily-reward cycle: its coin amount and whether it is claimed in this cycle.
class DailyReward final : public Engine::Component {
  public:
    DailyReward(int reward, Engine::GameObject& uncollectedInfo, Engine::GameObject& collectedInfo,
                Engine::Text& rewardAmount);

    int Reward() const { return _reward; }
    // Shows the entry as claimed or still to come, with its amount.
    void Init(bool collected);
    bool Collected() const;

  private:
    int _reward;
    Engine::Ref<Engine::GameObject> _uncollectedInfo;
    Engine::Ref<Engine::GameObject> _collectedInfo;
    Engine::Ref<Engine::Text> _rewardAmount;
};

}  // namespace Varnex
