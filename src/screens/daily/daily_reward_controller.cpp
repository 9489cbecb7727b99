/*
 * Runs the daily reward from two stored preferences, a count of claimed entries and a stamp of the
 * last claim. A claim button gets its amount from NextReward and passes it to SignIn, which pays,
 * advances the count, stores the stamp and ends in Refresh, where cards and buttons are set from
 * the stored values. Show and Hide only animate the screen, so its content is as current as the
 * last Init or claim.
 */
#include "screens/daily/daily_reward_controller.h"

#include <string>
#include <utility>

#include "framework/utility/debug.h"
#include "game/game_controller.h"
#include "game/level_funnel.h"
#include "game/prefs_settings.h"
#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/world.h"
#include "screens/daily/daily_reward.h"
#include "screens/hud/coin_counter.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screen_adverts.h"

namespace Varnex {
namespace {

using Key = PrefsSettings::Key;

}  // namespace

// Every element but `balance` is dereferenced here and must not be null, the pointers in `rewards`
// included.
DailyRewardController::DailyRewardController(const Elements& elements)
    : _dailyCanvas(Engine::RefTo(*elements.dailyCanvas)),
      _raycaster(Engine::RefTo(*elements.raycaster)),
      _signInObject(Engine::RefTo(*elements.signInObject)),
      _signInDoubleObject(Engine::RefTo(*elements.signInDoubleObject)),
      _sameDayObject(Engine::RefTo(*elements.sameDayObject)),
      _closeButtonImage(Engine::RefTo(*elements.closeButtonImage)),
      _balance(elements.balance != nullptr ? Engine::RefTo(*elements.balance) : Engine::Ref<CoinCounter>()),
      _clock([] { return std::chrono::system_clock::now(); }) {
    for (DailyReward* reward : elements.rewards) {
        _rewards.push_back(Engine::RefTo(*reward));
    }
}

bool DailyRewardController::Init() {
    return Instance().Refresh();
}

// With 7 entries and a count of 3, entries 0 to 2 show as claimed; entry 3 stands out before
// today's claim.
bool DailyRewardController::Refresh() {
    const bool unclaimed = DailyStamp::IsUnclaimed(_clock(), DailyLastDay());
    const int days = DailyDays();
    const int today = TodaysEntry(unclaimed);
    for (int index = 0; index < EntryCount(); ++index) {
        _rewards[static_cast<std::size_t>(index)]->Init(index < days);
        _rewards[static_cast<std::size_t>(index)]->SetToday(index == today);
    }
    _signInObject->SetActive(unclaimed);
    _signInDoubleObject->SetActive(unclaimed);
    _sameDayObject->SetActive(!unclaimed);
    return unclaimed;
}

int DailyRewardController::DailyDays() const {
    const int days = PrefsSettings::GetInt(Key::DailyDays);
    // The count is used as an index, so a stored value that no longer fits, such as 7 with 7
    // entries, falls back to the first entry.
    if (days < 0 || days >= EntryCount()) {
        // With no entries even 0 fails the range test; that case is not worth a warning.
        if (days != 0) {
            OrventFramework::Utility::Debug::LogWarning(
                "DailyRewardController.DailyDays = " + std::to_string(days) +
                " is outside the cycle; using 0");
        }
        return 0;
    }
    return days;
}

void DailyRewardController::SetDailyDays(int days) {
    PrefsSettings::SetInt(Key::DailyDays, days);
}

std::int64_t DailyRewardController::DailyLastDay() const {
    return PrefsSettings::GetLong(Key::DailyLastDay);
}

void DailyRewardController::SetDailyLastDay(std::int64_t stored) {
    PrefsSettings::SetLong(Key::DailyLastDay, stored);
}

std::optional<int> DailyRewardController::NextReward() const {
    // DailyDays answers 0 for an empty list too, so the index below is valid only after this
    // check.
    if (_rewards.empty()) {
        OrventFramework::Utility::Debug::LogWarning("DailyRewardController.NextReward = no day entries");
        return std::nullopt;
    }
    return _rewards[static_cast<std::size_t>(DailyDays())]->Reward();
}

void DailyRewardController::SignInButton() {
    if (const std::optional<int> reward = NextReward()) {
        SignIn(*reward);
    }
}

void DailyRewardController::SignInDoubleButton() {
    // The entry is read when the advert pays out, not when it was asked for.
    ScreenAdverts::Rewarded(*this, [this] {
        if (const std::optional<int> reward = NextReward()) {
            SignIn(*reward * 2);
        }
    });
}

// With 7 entries and a count of 3 this is 3 before the claim; afterwards the count is 4 and (4 +
// 6) % 7 gives 3 again. After the last entry the count is 0, and (0 + 6) % 7 gives 6.
int DailyRewardController::TodaysEntry(bool unclaimed) const {
    if (EntryCount() == 0) {
        return -1;
    }
    // Claimed today, the entry before the next one to claim is today's; the cycle wraps to its end.
    return unclaimed ? DailyDays() : (DailyDays() + EntryCount() - 1) % EntryCount();
}

void DailyRewardController::SignIn(int reward) {
    // The fly-in and the funnel report both read the count, so they must come before SetDailyDays
    // moves it on to the next entry.
    if (_balance && !_rewards.empty()) {
        _balance->FlyIn(_rewards[static_cast<std::size_t>(DailyDays())]->GetTransform().Position(), reward);
    }
    GameController::AddCoins(reward);
    // The count is zero-based, the reported day starts at 1.
    LevelFunnel::Of(GetWorld()).DailyClaimed(DailyDays() + 1);
    // Claiming entry 6 of 7 gives 7, which is stored as 0 to begin the next cycle.
    const int next = DailyDays() + 1;
    SetDailyDays(next >= EntryCount() ? 0 : next);
    SetDailyLastDay(DailyStamp::Encode(_clock()));
    // Must come last: it reads back the count and stamp just stored to swap the claim buttons for
    // the notice.
    Refresh();
}

void DailyRewardController::Show() {
    DailyRewardController& daily = Instance();
    daily._dailyCanvas->SetEnabled(true);
    if (daily._balance) {
        daily._balance->Show(GameController::Coins());
    }
    // Set at once, so the elements are not seen at full size before the tween's first step.
    daily.ApplyScale(Engine::Vector3(0.0f));
    Engine::Tween::To<Engine::Vector3>(
        Engine::TweenTarget::Of(daily), [] { return Engine::Vector3(0.0f); },
        [&daily](const Engine::Vector3& scale) { daily.ApplyScale(scale); }, Engine::Vector3(1.0f),
        AnimationSeconds)
        .SetEase(Engine::Ease::SineInOut)
        .OnComplete([&daily] { daily._raycaster->SetEnabled(true); });
}

void DailyRewardController::Hide() {
    DailyRewardController& daily = Instance();
    // Input goes off before the shrink begins, while the canvas stays enabled until the tween
    // completes so that the shrink can be seen.
    daily._raycaster->SetEnabled(false);
    Engine::Tween::To<Engine::Vector3>(
        Engine::TweenTarget::Of(daily), [] { return Engine::Vector3(1.0f); },
        [&daily](const Engine::Vector3& scale) { daily.ApplyScale(scale); }, Engine::Vector3(0.0f),
        AnimationSeconds)
        .SetEase(Engine::Ease::SineInOut)
        .OnComplete([&daily] { daily._dailyCanvas->SetEnabled(false); });
    // Runs on its own timer of the same length as the tween, so the menu's return does not depend
    // on the tween's OnComplete.
    daily.GetWorld().GetScheduler().Delay(
        AnimationSeconds, [] { MainMenuBehavior::Show(true); }, daily.Life());
}

void DailyRewardController::CloseButton() {
    Hide();
}

// Scales the cards and buttons one by one; the canvas itself and the balance keep their size.
void DailyRewardController::ApplyScale(const Engine::Vector3& scale) {
    for (const auto& reward : _rewards) {
        reward->GetTransform().SetLocalScale(scale);
    }
    for (Engine::GameObject* object :
         {_closeButtonImage.Get(), _signInObject.Get(), _signInDoubleObject.Get(), _sameDayObject.Get()}) {
        object->GetTransform().SetLocalScale(scale);
    }
}

}  // namespace Varnex
