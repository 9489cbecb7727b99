/*
 * Runs a dialog from set-up to destruction. Init gathers the animation components on the object
 * and subscribes to the close button; InitMask may add a tap on the mask as another way to close.
 * Both lead to Close, which either destroys the dialog at once or starts the hide animations and
 * leaves the ending to the longest. DestroyDialog is the single end point, and its flag keeps the
 * result from being reported twice.
 */
#include "framework/dialogs/dialog.h"

#include <algorithm>
#include <utility>

#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/dialog_show_hide_base_anim.h"
#include "framework/dialogs/ui_mask.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace OrventFramework {

void Dialog::Init(const std::any& /*param*/) {
    _result = UIResult::None;
    _showHideEffects.clear();
    for (const auto& component : GetGameObject().Components()) {
        if (auto* effect = dynamic_cast<DialogShowHideBaseAnim*>(component.get())) {
            _showHideEffects.push_back(Engine::RefTo(*effect));
        }
    }
    if (!_showHideEffects.empty()) {
        // Only the first effect found reports the end of showing, so ShowAnimEnd runs when that
        // one ends, even if others last longer.
        _showHideEffects.front()->SetShowAnimEndCallback([self = Engine::RefTo(*this)] {
            if (self) {
                self->ShowAnimEnd();
            }
        });
    }
    // The button must be set before Init; SetCloseButton itself does not subscribe.
    if (_closeButton) {
        _closeButtonClick = _closeButton->onClick.Subscribe([this] { Close(true); });
    }
}

void Dialog::Close(bool anim) {
    if (_destroyed) {
        return;
    }
    // Drops effects that no longer exist, because the duration comparison below dereferences each
    // one.
    std::erase_if(_showHideEffects, [](const auto& effect) { return !effect; });
    if (!anim || _showHideEffects.empty()) {
        DestroyDialog();
        return;
    }
    // Tested after the immediate path, so Close(false) still ends a dialog that is already hiding.
    if (_closing) {
        return;
    }
    _closing = true;
    // Only the longest hide animation ends the dialog, so every one of them is seen to its end.
    const auto longest =
        std::max_element(_showHideEffects.begin(), _showHideEffects.end(),
                         [](const auto& a, const auto& b) { return a->DurationOut() < b->DurationOut(); });
    for (auto it = _showHideEffects.begin(); it != _showHideEffects.end(); ++it) {
        if (it == longest) {
            (*it)->CloseWithAnim([self = Engine::RefTo(*this)] {
                if (self) {
                    self->DestroyDialog();
                }
            });
        } else {
            (*it)->CloseWithAnim(nullptr);
        }
    }
}

void Dialog::InitMask(Engine::GameObject* maskObj, bool clickDisappear) {
    _mask = maskObj != nullptr ? Engine::RefTo(*maskObj) : Engine::Ref<Engine::GameObject>();
    // Ends the subscription to an earlier mask, even when the new one is null or does not close
    // the dialog.
    _maskClick.Cancel();
    if (maskObj == nullptr || !clickDisappear) {
        return;
    }
    if (auto* mask = maskObj->GetComponent<UIMask>()) {
        _maskClick = mask->onClick.Subscribe([this] {
            // Read at the time of the tap, so SetTouchEnable also works after the mask is set up.
            if (_touchEnable) {
                Close(true);
            }
        });
    }
}

void Dialog::SetMaskColor(const Engine::Color& color) {
    if (Engine::Image* image = _mask ? _mask->GetComponent<Engine::Image>() : nullptr) {
        image->SetColor(color);
    }
}

void Dialog::SetCloseButton(Engine::Button* button) {
    _closeButton = button != nullptr ? Engine::RefTo(*button) : Engine::Ref<Engine::Button>();
}

void Dialog::DestroyDialog() {
    if (_destroyed) {
        return;
    }
    // Set before anything else, so a Close or SetResult callback path that leads back here returns
    // at once.
    _destroyed = true;
    Engine::World& world = GetWorld();
    world.Destroy(GetGameObject());
    DialogManager::ReleaseMask(_mask.Get());
    // The callback is moved out before it runs, and the manager hears of the end only after it
    // returns.
    if (auto callback = std::exchange(_closedCallback, nullptr)) {
        callback(_result);
    }
    if (auto* manager = world.FindService<DialogManager>()) {
        manager->OnDialogDestroyed(*this);
    }
}

}  // namespace OrventFramework
