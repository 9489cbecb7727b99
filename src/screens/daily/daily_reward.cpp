/*
 * Draws one day's card from what the controller tells it: Init sets claimed or unclaimed and the
 * amount, SetToday sets the highlight.
 */
#include "screens/daily/daily_reward.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/screen_widgets.h"

namespace Varnex {
namespace {

const Engine::Color TodayCard = Engine::Color::FromBytes(255, 213, 79);

}  // namespace

DailyReward::DailyReward(int reward, Engine::GameObject& uncollectedInfo, Engine::GameObject& collectedInfo,
                         Engine::Text& rewardAmount, Engine::Image& card)
    : _reward(reward),
      _uncollectedInfo(Engine::RefTo(uncollectedInfo)),
      _collectedInfo(Engine::RefTo(collectedInfo)),
      _rewardAmount(Engine::RefTo(rewardAmount)),
      _card(Engine::RefTo(card)) {}

// Exactly one of the two info objects is switched on, so repeated calls can move the card either
// way, as when a new cycle starts.
void DailyReward::Init(bool collected) {
    _collectedInfo->SetActive(collected);
    _uncollectedInfo->SetActive(!collected);
    _rewardAmount->SetText(std::to_string(_reward));
}

void DailyReward::SetToday(bool today) {
    _today = today;
    _card->SetColor(today ? TodayCard : ScreenWidgets::Palette::PanelEdge);
}

// No separate flag is stored: the widget Init switched is the record.
bool DailyReward::Collected() const {
    return _collectedInfo->ActiveSelf();
}

}  // namespace Varnex
