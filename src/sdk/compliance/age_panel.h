#pragma once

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

// The age-rating notice in the player's language, with the adapter's age filled in, in a scroll
// view fitted to it.
class AgePanel final : public OrventFramework::Dialog {
  public:
    static constexpr const char* NoticePath = "SDKLanguage/Age_";
    static constexpr const char* AgeMarker = "##AGE##";

    void SetData();
    void OnCloseBtnClick();

    Engine::Text* ContentText() const { return _contentText.Get(); }
    Engine::ScrollRect* ScrollView() const { return _scrollRect.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::Button> _closeBtn;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Text> _contentText;
    Engine::Subscription _closeClick;
    Engine::Subscription _languageChanged;
    Engine::RoutineHandle _fitDelay;
};

}  // namespace OrventSDK
