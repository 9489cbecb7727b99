#pragma once

#include <string>

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Engine {
class Button;
class TextInput;
}  // namespace Engine

namespace OrventSDK {

// Real-name verification: the player types a name and an identity card number; the number's length
// is checked here and the pair by the publisher's service. Only a success closes the dialog; every
// failure is a short alert and the player may correct the input and try again.
//
// What the player typed goes out in the request body and nowhere else: not into a log line, an
// alert or a file, even when an answer echoes it.
class RealNamePanel final : public OrventFramework::Dialog {
  public:
    void OnConfirmBtnClick();
    void AuthenticationRequest(const std::string& name, const std::string& id);
    void AuthenticationSuc();

    Engine::TextInput* NameInput() const { return _nameInput.Get(); }
    Engine::TextInput* IDCardInput() const { return _idCardInput.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAnswer(const std::string& answer, const std::string& name, const std::string& id);
    void OnTransportFailure(const std::string& error, const std::string& name, const std::string& id);

    Engine::Ref<Engine::TextInput> _nameInput;
    Engine::Ref<Engine::TextInput> _idCardInput;
    Engine::Ref<Engine::Button> _cofirmBtn;
    Engine::Subscription _confirmClick;
    Engine::RoutineHandle _request;
};

}  // namespace OrventSDK
