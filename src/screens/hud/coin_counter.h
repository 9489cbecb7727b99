#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {
class Camera;
class Canvas;
class Text;
}  // namespace Engine

namespace Varnex {

// A coin balance on a screen that shows coins arriving. Coins paid are stored at once, but a few
// coins fly from where they were earned into the counter, and the amount it shows rises when the
// last one lands, so the player sees where the coins came from.
class CoinCounter final : public Engine::Component {
  public:
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float StaggerSeconds = 0.08f;
    static constexpr int MaxFlyingCoins = 3;

    // Flying coins are drawn on `canvas`, the counter's own.
    CoinCounter(Engine::Text& amount, Engine::Canvas& canvas);

    void Show(int coins);
    int Shown() const { return _shown; }
    // Coins set off from `origin`, a point on the counter's canvas (world units).
    void FlyIn(const Engine::Vector3& origin, int coins);
    // The same from a point of the 3D world that `camera` sees.
    void FlyInFromWorld(const Engine::Camera& camera, const Engine::Vector3& worldOrigin, int coins);

  private:
    void Land(int coins);

    Engine::Ref<Engine::Text> _amount;
    Engine::Ref<Engine::Canvas> _canvas;
    int _shown = 0;
};

}  // namespace Varnex
