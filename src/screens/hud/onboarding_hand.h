#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Varnex {

// The first level's lesson on the HUD: a pointing hand over a tile the player can take, with one
// line saying so, then over the bar with one line on triples. Any tap moves it on (the tap on the
// tile is the lesson's own), so a player who knows the game taps twice and it is gone.
class OnboardingHand final : public Engine::Component, public Engine::RegisteredInstance<OnboardingHand> {
  public:
    enum class Step { Hidden, WaitingForBoard, Tile, Bar };

    static constexpr float BobSeconds = 0.5f;
    static constexpr float BobPixels = 24.0f;

    struct Parts {
        Engine::Canvas& canvas;
        Engine::GameObject& hand;
        Engine::GameObject& tileCaption;
        Engine::GameObject& barCaption;
        Engine::GameObject& bar;
    };

    explicit OnboardingHand(const Parts& parts);

    // Entering level `levelId`: starts the lesson when it is that level's and not yet shown.
    static void Offer(int levelId);
    Step CurrentStep() const { return _step; }

  protected:
    void Update() override;

  private:
    void ShowOnTile();
    void ShowOnBar();
    // Points the hand's fingertip at `screenPoint` (pixels) and shows `caption`.
    void PointAt(const Engine::Vector2& screenPoint, Engine::GameObject& caption);
    void Close();
    bool Tapped() const;

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::GameObject> _hand;
    Engine::Ref<Engine::GameObject> _tileCaption;
    Engine::Ref<Engine::GameObject> _barCaption;
    Engine::Ref<Engine::GameObject> _bar;
    Step _step = Step::Hidden;
    Engine::Vector2 _anchor{0.0f};
    float _seconds = 0.0f;
};

}  // namespace Varnex
