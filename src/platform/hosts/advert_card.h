#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/hosts/shell_texts.h"

namespace Engine {
class Button;
class Text;
class World;
}  // namespace Engine

namespace Hosts {

// The stand-in shell's advert on screen: a card over a dimmed screen, on its own canvas above
// everything the game draws, that survives scene changes. A rewarded card counts down on wall
// time (adverts run while the game is paused); closing it before the end forfeits the reward.
class AdvertCard final : public Engine::Component {
  public:
    enum class Kind { Interstitial, Rewarded, Custom };
    // Called once, when the player closes the card; `watched` is false for a rewarded card skipped early.
    using Closed = std::function<void(bool watched)>;

    static AdvertCard& Show(Engine::World& world, Kind kind, const ShellTexts& texts, Closed closed);

    AdvertCard(Kind kind, Closed closed, const ShellTexts& texts, Engine::Text& countdown,
               Engine::Button& close);
    bool Watched() const { return _secondsLeft <= 0.0f; }
    // Closes the card as the close button does.
    void Close();

    static constexpr float RewardedSeconds = 5.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    void RefreshCountdown();

    Kind _kind;
    Closed _closed;
    // The countdown's two texts; "{0}" in the running one stands for the seconds left.
    std::string _rewardIn;
    std::string _rewardEarned;
    Engine::Text* _countdown;
    Engine::Button* _close;
    float _secondsLeft;
    bool _done = false;
    Engine::Subscription _closeClicked;
};

// The stand-in banner: a strip along the bottom of the screen while the game asks for one.
class BannerStrip final {
  public:
    static void Show(Engine::World& world, const ShellTexts& texts);
    static void Hide(Engine::World& world);
};

}  // namespace Hosts
