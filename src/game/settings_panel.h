#pragma once

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Varnex {

// A gear button with a panel of setting buttons that unfolds below it and folds away again. The
// folded panel keeps its buttons alive (scaled away and inert) so they keep their state and do
// not re-run their set-up every time the panel opens.
class SettingsPanel final : public Engine::Component {
  public:
    static constexpr float UnfoldSeconds = 0.25f;

    // `panel` carries a canvas group; the setting buttons are its children.
    SettingsPanel(Engine::Button& toggleButton, Engine::RectTransform& panel);

    bool IsExpanded() const { return _expanded; }
    void ShowPanel();
    // Folds the panel, at once when `immediately`, else over a short animation.
    void HidePanel(bool immediately);
    void TogglePanel();

  protected:
    void Awake() override;

  private:
    void SetInert(bool inert);

    Engine::Ref<Engine::Button> _toggleButton;
    Engine::Ref<Engine::RectTransform> _panel;
    Engine::Ref<Engine::CanvasGroup> _panelGroup;
    Engine::Subscription _toggle;
    bool _expanded = false;
};

}  // namespace Varnex
