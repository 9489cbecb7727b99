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
// a second so that a player still tapping the board cannot tap through the screen at once; half a
// second after opening it asks for the end-of-level interstitial, without waiting for it.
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

  private:
    void ScaleElements(float to);
    void InvokeShowUI();
    void InvokeShowInsterstitial();

    Parts _parts;
};

}  // namespace Varnex
