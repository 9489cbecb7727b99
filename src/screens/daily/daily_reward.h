#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Varnex {

// One day of the daily-reward cycle: its coin amount, whether it is claimed in this cycle, and
// whether it is today's (the one to claim, or the one just claimed), which stands out.
class DailyReward final : public Engine::Component {
  public:
    DailyReward(int reward, Engine::GameObject& uncollectedInfo, Engine::GameObject& collectedInfo,
                Engine::Text& rewardAmount, Engine::Image& card);

    int Reward() const { return _reward; }
    // Shows the entry as claimed or still to come, with its amount.
    void Init(bool collected);
    bool Collected() const;
    void SetToday(bool today);
    bool IsToday() const { return _today; }

  private:
    int _reward;
    Engine::Ref<Engine::GameObject> _uncollectedInfo;
    Engine::Ref<Engine::GameObject> _collectedInfo;
    Engine::Ref<Engine::Text> _rewardAmount;
    Engine::Ref<Engine::Image> _card;
    bool _today = false;
};

}  // namespace Varnex
