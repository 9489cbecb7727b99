#pragma once

#include <any>

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class ScrollRect;
}  // namespace Engine

namespace OrventSDK {

// The terms, three pictures downloaded side by side into the scroll view's content, one child each,
// stacked from the top in page order whatever order they arrive in. A page that fails to arrive or
// to decode stays empty; the content is as high as the pages that came.
class TermsDetailPanel final : public OrventFramework::Dialog {
  public:
    void Init(const std::any& param) override;
    void OnOkBtnClick();

    Engine::ScrollRect* ScrollView() const { return _scrollRect.Get(); }

  protected:
    void Awake() override;

  private:
    void LoadPage(int page);
    void ShowPage(int page, const Engine::SpriteRef& texture);
    // Places the pages one below the other from the content's top.
    void StackPages() const;

    Engine::Ref<Engine::Button> _okBtn;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Subscription _okClick;
    float _height = 0.0f;
};

}  // namespace OrventSDK
