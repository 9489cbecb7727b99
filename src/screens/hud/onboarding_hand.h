#pragma once

#include <array>
#include <optional>

#include "game/help_button_type.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Varnex {

// The lessons on the HUD. On the first level a pointing hand over a tile the player can take, with
// one line saying so, then over the bar with one line on triples; on a tool's lesson level the hand
// over that tool's button, with one line on what it does and that this use is free. Any tap moves
// a lesson on (the tap on the tile or the tool is the lesson's own), so a player who knows the
// game is rid of it at once.
class OnboardingHand final : public Engine::Component, public Engine::RegisteredInstance<OnboardingHand> {
  public:
    enum class Step { Hidden, WaitingForBoard, Tile, Bar, Tool };

    static constexpr float BobSeconds = 0.5f;
    static constexpr float BobPixels = 24.0f;

    struct Parts {
        Engine::Canvas& canvas;
        Engine::GameObject& hand;
        Engine::GameObject& tileCaption;
        Engine::GameObject& barCaption;
        Engine::GameObject& bar;
        // By tool type.
        std::array<Engine::GameObject*, 3> toolCaptions;
    };

    explicit OnboardingHand(const Parts& parts);

    // Entering level `levelId`: starts the lesson given on it when it has not been shown yet.
    void Offer(int levelId);
    Step CurrentStep() const { return _step; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ShowOnTile();
    void ShowOnBar();
    void ShowOnTool();
    // Points the hand's fingertip at `screenPoint` (pixels), from above when `down`, and shows
    // `caption`.
    void PointAt(const Engine::Vector2& screenPoint, Engine::GameObject& caption, bool down);
    void Close();
    bool Tapped() const;

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::GameObject> _hand;
    Engine::Ref<Engine::GameObject> _tileCaption;
    Engine::Ref<Engine::GameObject> _barCaption;
    Engine::Ref<Engine::GameObject> _bar;
    std::array<Engine::Ref<Engine::GameObject>, 3> _toolCaptions;
    std::optional<HelpButtonType> _tool;
    Step _step = Step::Hidden;
    Engine::Vector2 _anchor{0.0f};
    bool _pointsDown = false;
    float _seconds = 0.0f;
    Engine::Subscription _levelLoaded;
};

}  // namespace Varnex
