#pragma once

#include <string_view>

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace OrventFramework {

// The message box: a titled panel with a message and either one OK button or OK and Cancel.
// Either OK reports UIResult::OK and Cancel UIResult::Cancel; each closes the box with its
// animation.
class AlertOK final : public Dialog {
  public:
    // The one-button form.
    void ShowAlertOK(std::string_view _message);
    // The two-button form.
    void ShowAlertAndCancel(std::string_view _message);
    void IsShowTitle(bool _isShow);
    void SetTitleText(std::string_view _titleStr);
    // The label of both OK buttons.
    void SetOKBtnTitle(std::string_view _titleStr);
    void SetCancelBtnTitle(std::string_view _titleStr);

    void OnOkBtnClick();
    void OnOkBtn1Click();
    void OnCancelBtnClick();

    Engine::GameObject* TitleBG() const { return _titleBG.Get(); }
    Engine::Text* TitleText() const { return _titleText.Get(); }
    Engine::Text* MessageText() const { return _messageText.Get(); }
    Engine::Button* OkBtn() const { return _okBtn.Get(); }
    Engine::Button* OkBtn1() const { return _okBtn1.Get(); }
    Engine::Button* CancelBtn() const { return _cancelBtn.Get(); }

  protected:
    void Awake() override;

  private:
    void ShowButtons(bool withCancel, std::string_view message);
    void CloseWith(UIResult result);
    // The label is the text on the button's first child.
    static void SetLabel(Engine::Button* button, std::string_view label);

    Engine::Ref<Engine::GameObject> _titleBG;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::Button> _okBtn;
    Engine::Ref<Engine::Button> _okBtn1;
    Engine::Ref<Engine::Button> _cancelBtn;
    Engine::Subscription _okClick;
    Engine::Subscription _ok1Click;
    Engine::Subscription _cancelClick;
};

}  // namespace OrventFramework
