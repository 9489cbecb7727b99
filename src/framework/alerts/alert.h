#pragma once

#include <string_view>

#include "framework/dialogs/dialog.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace OrventFramework {

// A toast: a message on a rounded strip that fits its text, stays for a given time, then fades
// away in half a second and is gone. Toasts are not managed dialogs: any number may show at once.
class Alert final : public Dialog {
  public:
    static constexpr float MinWidth = 500.0f;
    // The widest a toast grows, as a share of the screen's width.
    static constexpr float MaxScreenShare = 0.56f;
    static constexpr float FadeSeconds = 0.5f;

    void Show(std::string_view message, float time);

    Engine::Image* Background() const { return _bgImage.Get(); }
    Engine::Text* MessageText() const { return _messageText.Get(); }

  protected:
    void Awake() override;

  private:
    void FitBackground();
    Engine::Routine FadeAway(float time);

    Engine::Ref<Engine::Image> _bgImage;
    Engine::Ref<Engine::Text> _messageText;
};

}  // namespace OrventFramework
