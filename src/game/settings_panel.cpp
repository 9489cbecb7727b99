/*
 * Folds and unfolds a panel by tweening its vertical scale, with the canvas group's alpha and
 * input flags switched alongside. Awake subscribes the button and starts the panel folded; each
 * click then goes through TogglePanel, which chooses by _expanded. That flag changes when an
 * animation starts, so a click halfway through reverses it.
 */
#include "game/settings_panel.h"

#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "screens/menu/rect_ref.h"

namespace Varnex {

SettingsPanel::SettingsPanel(Engine::Button& toggleButton, Engine::RectTransform& panel)
    : _toggleButton(Engine::RefTo(toggleButton)),
      _panel(RectRef(panel)),
      _panelGroup(Engine::RefTo(*panel.GetGameObject().GetComponent<Engine::CanvasGroup>())) {}

void SettingsPanel::Awake() {
    _toggle = _toggleButton->onClick.Subscribe([this] { TogglePanel(); });
    HidePanel(true);
}

void SettingsPanel::ShowPanel() {
    _expanded = true;
    // A fold still running must stop first, or it would go on shrinking the panel and set its
    // alpha to 0 at the end.
    Engine::Tween::KillTweensOf(_panel.Get());
    _panel->SetLocalScale({1.0f, 0.0f, 1.0f});
    SetInert(false);
    _panelGroup->SetAlpha(1.0f);
    Engine::Tween::Scale(*_panel, 1.0f, UnfoldSeconds).SetEase(Engine::Ease::BackOut);
}

void SettingsPanel::HidePanel(bool immediately) {
    _expanded = false;
    Engine::Tween::KillTweensOf(_panel.Get());
    // Input goes off before the animation, so a button cannot be pressed while the panel folds
    // away.
    SetInert(true);
    if (immediately) {
        _panel->SetLocalScale({1.0f, 0.0f, 1.0f});
        _panelGroup->SetAlpha(0.0f);
        return;
    }
    // Hidden entirely at the end, so no sliver of the folded panel stays on screen.
    Engine::Tween::Scale(*_panel, {1.0f, 0.0f, 1.0f}, UnfoldSeconds)
        .SetEase(Engine::Ease::SineIn)
        .OnComplete([this] { _panelGroup->SetAlpha(0.0f); });
}

void SettingsPanel::TogglePanel() {
    _expanded ? HidePanel(false) : ShowPanel();
}

void SettingsPanel::SetInert(bool inert) {
    _panelGroup->SetInteractable(!inert);
    _panelGroup->SetBlocksRaycasts(!inert);
}

}  // namespace Varnex
