#pragma once

#include <string_view>

#include "framework/bootstrap/framework_behaviour.h"
#include "platform/engine/ref.h"

namespace Engine {
class Text;
}

namespace OrventFramework {

// The loading indicator: a spinning mark over a light veil that holds taps off the screens below,
// with an optional line of text under the mark.
class AlertLoading final : public FrameworkBehaviour {
  public:
    // Shows the indicator on top of the other alerts; an empty message hides the text.
    void Show(std::string_view msg);
    void Hide();

    Engine::Text* LoadingText() const { return _loadingText.Get(); }

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::Text> _loadingText;
};

}  // namespace OrventFramework
