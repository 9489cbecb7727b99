#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/bootstrap/framework_behaviour.h"
#include "framework/dialogs/dialog_types.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace OrventFramework {

class DialogShowHideBaseAnim;

// The root component of a modal panel. It plays the show and hide animations found on its object,
// closes on its close button or (when its mask is set up so) on a tap beside it, and when it is
// gone reports its result once to whoever opened it. Dialogs with behaviour of their own derive
// from it and extend Init to read what they were opened with.
class Dialog : public FrameworkBehaviour {
  public:
    // Resets the result and wires the animations and the close button.
    virtual void Init(const std::any& param);
    // Runs once the show animation has ended.
    virtual void ShowAnimEnd() {}
    // With `anim` false, or without animations, the dialog goes at once; else when the longest
    // hide animation has ended. A second close while hiding changes nothing.
    virtual void Close(bool anim = true);

    void InitMask(Engine::GameObject* maskObj, bool clickDisappear);
    // Replaces the action run with the result once the dialog is destroyed.
    void InitCallback(DialogCallback callback) { _closedCallback = std::move(callback); }
    void SetMaskColor(const Engine::Color& color);

    const std::any& Result() const { return _result; }
    void SetResult(std::any result) { _result = std::move(result); }
    const std::string& DialogPath() const { return _dialogPath; }
    void SetDialogPath(std::string path) { _dialogPath = std::move(path); }
    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    void SetCloseButton(Engine::Button* button);
    // Whether a tap on a closing mask closes the dialog right now.
    bool TouchEnable() const { return _touchEnable; }
    void SetTouchEnable(bool enable) { _touchEnable = enable; }
    Engine::GameObject* Mask() const { return _mask.Get(); }
    bool IsClosing() const { return _closing; }

  private:
    // Destroys the dialog and its mask, reports the result and lets the next queued dialog open.
    void DestroyDialog();

    Engine::Ref<Engine::Button> _closeButton;
    std::any _result = UIResult::None;
    std::string _dialogPath;
    bool _touchEnable = true;
    DialogCallback _closedCallback;
    Engine::Ref<Engine::GameObject> _mask;
    std::vector<Engine::Ref<DialogShowHideBaseAnim>> _showHideEffects;
    Engine::Subscription _closeButtonClick;
    Engine::Subscription _maskClick;
    bool _closing = false;
    bool _destroyed = false;
};

}  // namespace OrventFramework
