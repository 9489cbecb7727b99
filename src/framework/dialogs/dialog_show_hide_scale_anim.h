#pragma once

#include <functional>

#include "framework/dialogs/dialog_show_hide_base_anim.h"
#include "platform/engine/ease.h"
#include "platform/engine/tween.h"

namespace OrventFramework {

// Pops the dialog in from nothing to its full scale with an overshoot, and shrinks it away on
// close. The full scale is 1, or the reference-resolution scale when the dialog has a DialogFix.
class DialogShowHideScaleAnim final : public DialogShowHideBaseAnim {
  public:
    void ShowWithAnim(std::function<void()> ac) override;
    void CloseWithAnim(std::function<void()> ac) override;

    void SetShowEase(Engine::Ease ease) { _showEase = ease; }
    void SetHideEase(Engine::Ease ease) { _hideEase = ease; }

  protected:
    void OnDestroy() override;

  private:
    void Play(float from, float to, float duration, Engine::Ease ease, std::function<void()> ac);

    Engine::Ease _showEase = Engine::Ease::OutBack;
    Engine::Ease _hideEase = Engine::Ease::InBack;
    Engine::Tween _twn;
    float _oldScale = 1.0f;
};

}  // namespace OrventFramework
