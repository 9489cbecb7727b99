#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class Transform;
}  // namespace Engine

namespace Varnex {

// What the two end-of-level screens share: a canvas whose dimmed backdrop fades in, title and
// buttons that grow in once it has, input only from then on, and a group of controls held back for
// a second so that a player still tapping the board cannot tap through the screen at once. The
// end-of-level interstitial is asked for only when the player leaves the screen, never over it: a
// win keeps its confetti and a loss shows its extra-chance offer first.
class ResultCanvasBehavior : public Engine::Component {
  public:
    struct Parts {
        Engine::Canvas& canvas;
        Engine::CanvasGroup& backCanvasGroup;
        Engine::GraphicRaycaster& raycaster;
        // Title first, then the buttons, in the screen's order.
        std::vector<Engine::Transform*> animatedElements;
        Engine::GameObject& heldBackGroup;
    };

    bool IsShown() const;
    const Parts& GetParts() const { return _parts; }

  protected:
    explicit ResultCanvasBehavior(Parts parts);

    void ShowScreen(std::string_view sound, std::string_view logLine);
    void HideScreen();
    // Runs `step` this long after now, unless the screen is gone by then.
    void After(float seconds, std::function<void()> step);
    // Without waiting for it; whether one shows is the SDK's and the host's decision.
    void AskForInterstitial();

  private:
    void ScaleElements(float to);
    void InvokeShowUI();

    Parts _parts;
};

}  // namespace Varnex
