#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Varnex {

// The coin balance on the HUD. Coins a match pays are stored at once, but shown arriving: a few
// coins fly from the bar into the counter, and the amount it shows rises when the last one lands,
// so the player sees where the coins came from: they set off from the matched triple.
class CoinCounter final : public Engine::Component, public Engine::RegisteredInstance<CoinCounter> {
  public:
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float StaggerSeconds = 0.08f;
    static constexpr int MaxFlyingCoins = 3;

    // Flying coins are drawn on `canvas`, the HUD's.
    CoinCounter(Engine::Text& amount, Engine::Canvas& canvas);

    // Shows the stored balance, as on entering play.
    static void ShowBalance();
    int Shown() const { return _shown; }

  protected:
    void Awake() override;

  private:
    void Fly(const Engine::Vector3& worldOrigin, int coins);
    void Land(int coins);
    void Show(int coins);

    Engine::Ref<Engine::Text> _amount;
    Engine::Ref<Engine::Canvas> _canvas;
    int _shown = 0;
    Engine::Subscription _cleared;
};

}  // namespace Varnex
