#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace OrventSDK {

// The age-rating badge on a game screen: the localised picture for the adapter's age, hidden when
// the age is 0, refreshed whenever the online configuration arrives; a tap opens the age dialog.
// Its image and button are set by the screen that places it.
class AgeWidget final : public Engine::Component {
  public:
    static constexpr const char* SpritePrefix = "age";

    void SetAgeImage(Engine::Image* image);
    void SetAgeBtn(Engine::Button* button);

    Engine::Image* AgeImage() const { return _ageImage.Get(); }
    void OnAgeBtnClick();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetData();

    Engine::Ref<Engine::Image> _ageImage;
    Engine::Ref<Engine::Button> _ageBtn;
    Engine::Subscription _ageClick;
    Engine::Subscription _onlineData;
};

}  // namespace OrventSDK
