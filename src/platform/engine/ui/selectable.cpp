/*
 * Turns a control's state into a tint on its target graphic. State changes and the per-frame
 * LateUpdate all go through ApplyTint, which leaves the graphic alone while the control is
 * inactive or disabled; OnDisable therefore restores white itself.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_tree.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && UIInherited::At(GetGameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // ApplyTint will only reach the new graphic, so the old one must lose its tint here.
    if (Graphic* previous = _targetGraphic.Get()) {
        previous->SetTint(Color::White());
    }
    _targetGraphic = graphic != nullptr ? RefTo(*graphic) : Ref<Graphic>();
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyTint();
}

void Selectable::Awake() {
    // A target chosen before Awake is kept.
    if (_targetGraphic == nullptr) {
        if (auto* own = GetGameObject().GetComponent<Graphic>()) {
            _targetGraphic = RefTo(*own);
        }
    }
}

void Selectable::OnDisable() {
    // A control disabled while held must not look pressed when enabled again.
    _pressed = false;
    if (Graphic* target = _targetGraphic.Get()) {
        target->SetTint(Color::White());
    }
}

// Groups above can switch interaction off at any time, so the look is settled once a frame.
void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* target = _targetGraphic.Get();
    if (target == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Disabled wins over pressed.
    if (!IsInteractable()) {
        target->SetTint(_colors.disabled);
    } else {
        target->SetTint(_pressed ? _colors.pressed : _colors.normal);
    }
}

}  // namespace Engine
