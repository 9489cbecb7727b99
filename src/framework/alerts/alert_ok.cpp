/*
 * Binds the parts of a message box by child path in Awake and turns its button presses into a
 * dialog result. ShowButtons switches between the single OK button and the OK and Cancel pair, so
 * Awake must have run before the show methods and setters have an effect. Each click handler ends
 * in CloseWith. A part the template lacks leaves an empty reference, and the code here that uses
 * it skips it.
 */
#include "framework/alerts/alert_ok.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace OrventFramework {
namespace {

// RefTo needs an object to refer to, so a lookup that found nothing becomes an empty reference
// here instead of dereferencing null.
template <class T>
Engine::Ref<T> RefOrNone(T* target) {
    return target != nullptr ? Engine::RefTo(*target) : Engine::Ref<T>();
}

void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (button) {
        button->GetGameObject().SetActive(active);
    }
}

}  // namespace

void AlertOK::ShowAlertOK(std::string_view _message) {
    ShowButtons(false, _message);
}

void AlertOK::ShowAlertAndCancel(std::string_view _message) {
    ShowButtons(true, _message);
}

void AlertOK::IsShowTitle(bool _isShow) {
    if (_titleBG) {
        _titleBG->SetActive(_isShow);
    }
}

void AlertOK::SetTitleText(std::string_view _titleStr) {
    if (_titleText) {
        _titleText->SetText(std::string(_titleStr));
    }
}

void AlertOK::SetOKBtnTitle(std::string_view _titleStr) {
    // Both OK buttons get the label whichever form is showing, so it still holds after a switch to
    // the other form.
    SetLabel(_okBtn.Get(), _titleStr);
    SetLabel(_okBtn1.Get(), _titleStr);
}

void AlertOK::SetCancelBtnTitle(std::string_view _titleStr) {
    SetLabel(_cancelBtn.Get(), _titleStr);
}

void AlertOK::OnOkBtnClick() {
    CloseWith(UIResult::OK);
}

void AlertOK::OnOkBtn1Click() {
    CloseWith(UIResult::OK);
}

void AlertOK::OnCancelBtnClick() {
    CloseWith(UIResult::Cancel);
}

void AlertOK::Awake() {
    _titleBG = RefOrNone(GetGameObject().FindChild("TitleBg"));
    _titleText = RefOrNone(GetCompoentWithPath<Engine::Text>("TitleBg/TitleText"));
    _messageText = RefOrNone(GetCompoentWithPath<Engine::Text>("MessageText"));
    _okBtn = RefOrNone(GetCompoentWithPath<Engine::Button>("OkBtn"));
    _okBtn1 = RefOrNone(GetCompoentWithPath<Engine::Button>("OkBtn1"));
    _cancelBtn = RefOrNone(GetCompoentWithPath<Engine::Button>("CancelBtn"));
    if (_okBtn) {
        _okClick = _okBtn->onClick.Subscribe([this] { OnOkBtnClick(); });
    }
    if (_okBtn1) {
        _ok1Click = _okBtn1->onClick.Subscribe([this] { OnOkBtn1Click(); });
    }
    if (_cancelBtn) {
        _cancelClick = _cancelBtn->onClick.Subscribe([this] { OnCancelBtnClick(); });
    }
}

// Sets all three buttons on each call, so a box can change form: with Cancel, OkBtn1 and CancelBtn
// are on and OkBtn is off; without it, the reverse.
void AlertOK::ShowButtons(bool withCancel, std::string_view message) {
    SetActive(_okBtn, !withCancel);
    SetActive(_okBtn1, withCancel);
    SetActive(_cancelBtn, withCancel);
    if (_messageText) {
        _messageText->SetText(std::string(message));
    }
}

void AlertOK::CloseWith(UIResult result) {
    // The first answer stands: a second press while the box shrinks away would change it.
    if (IsClosing()) {
        return;
    }
    // The result goes in before the close starts, so it is already in place for whatever the close
    // triggers.
    SetResult(result);
    Close(true);
}

void AlertOK::SetLabel(Engine::Button* button, std::string_view label) {
    // Without this test GetChild(0) would be asked for a child that does not exist.
    if (button == nullptr || button->GetTransform().ChildCount() == 0) {
        return;
    }
    if (auto* text = button->GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Text>()) {
        text->SetText(std::string(label));
    }
}

}  // namespace OrventFramework
