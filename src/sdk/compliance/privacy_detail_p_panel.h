#pragma once

#include <any>
#include <string>

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Engine {
class Button;
class ScrollRect;
class Text;
}  // namespace Engine

namespace OrventSDK {

// The privacy policy, downloaded as plain text into a scroll view. A download that fails or brings
// something other than UTF-8 text leaves the page empty. Only one download or fitting delay runs at
// a time, and none outlives the dialog.
class PrivacyDetailPPanel final : public OrventFramework::Dialog {
  public:
    void Init(const std::any& param) override;
    void SetData(const std::string& url);
    // Shows the document at another address instead.
    void LoadCustom(const std::string& url);
    void OnOkBtnClick();

    Engine::Text* ContentText() const { return _contentText.Get(); }
    Engine::ScrollRect* ScrollView() const { return _scrollRect.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowText(const std::string& text);

    Engine::Ref<Engine::Button> _okBtn;
    Engine::Ref<Engine::Text> _contentText;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::RoutineHandle _coroutine;
    Engine::Subscription _okClick;
};

}  // namespace OrventSDK
