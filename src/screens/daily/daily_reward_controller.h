#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "screens/daily/daily_stamp.h"

namespace Engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
}  // namespace Engine

namespace Varnex {

class CoinCounter;
class DailyReward;

// The daily reward: a cycle of day entries paying coins, one claim per local calendar day. Missed
// days cost nothing (the next claim takes the next entry) and after the last entry the cycle
// starts again; a rewarded advert doubles a claim. The screen stays open after a claim and shows
// the same-day notice instead of the claim buttons. Today's entry stands out, and its coins fly
// from it into the balance on the screen.
class DailyRewardController final : public Engine::Component,
                                    public Engine::RegisteredInstance<DailyRewardController> {
  public:
    static constexpr float AnimationSeconds = 0.5f;

    using Clock = std::function<DailyStamp::Moment()>;

    struct Elements {
        Engine::Canvas* dailyCanvas = nullptr;
        Engine::GraphicRaycaster* raycaster = nullptr;
        Engine::GameObject* signInObject = nullptr;
        Engine::GameObject* signInDoubleObject = nullptr;
        Engine::GameObject* sameDayObject = nullptr;
        Engine::GameObject* closeButtonImage = nullptr;
        std::vector<DailyReward*> rewards;
        // Optional: the balance shown on the screen.
        CoinCounter* balance = nullptr;
    };

    explicit DailyRewardController(const Elements& elements);

    // Refreshes the entries and buttons; answers whether today's reward is still unclaimed.
    static bool Init();
    static void Show();
    static void Hide();

    void SignIn(int reward);
    void SignInButton();
    // Twice today's entry for a rewarded advert watched to the end.
    void SignInDoubleButton();
    void CloseButton();

    // The entries of this cycle already claimed, which is the index of the one to claim next.
    int DailyDays() const;
    void SetDailyDays(int days);
    std::int64_t DailyLastDay() const;
    void SetDailyLastDay(std::int64_t stored);

    // Where "now" comes from; the system clock unless a test sets another.
    void SetClock(Clock clock) { _clock = std::move(clock); }
    int EntryCount() const { return static_cast<int>(_rewards.size()); }
    const DailyReward& Entry(int index) const { return *_rewards.at(static_cast<std::size_t>(index)); }

  private:
    bool Refresh();
    // The amount of the entry to claim next; none when there are no entries.
    std::optional<int> NextReward() const;
    // The entry of today's claim, made or to make; -1 with no entries.
    int TodaysEntry(bool unclaimed) const;
    // Sets the scale of every animated element.
    void ApplyScale(const Engine::Vector3& scale);

    Engine::Ref<Engine::Canvas> _dailyCanvas;
    Engine::Ref<Engine::GraphicRaycaster> _raycaster;
    Engine::Ref<Engine::GameObject> _signInObject;
    Engine::Ref<Engine::GameObject> _signInDoubleObject;
    Engine::Ref<Engine::GameObject> _sameDayObject;
    Engine::Ref<Engine::GameObject> _closeButtonImage;
    std::vector<Engine::Ref<DailyReward>> _rewards;
    Engine::Ref<CoinCounter> _balance;
    Clock _clock;
};

}  // namespace Varnex
