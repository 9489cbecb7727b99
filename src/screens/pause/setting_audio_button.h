#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Varnex {

enum class SettingButtonType { SoundButton, MusicButton, VibratorButton };

// One on/off switch of the audio settings (sound effects, music or vibration). Its state lives in
// the SDK store, and so in the player's cloud archive, under the setting's name ("Sound", "Music",
// "Vibration"; 0 on, 1 off), so every toggle of the same setting, on the pause screen or in the
// menu's settings panel, shows the same state once it is refreshed, and the state is applied
// again on every refresh.
class SettingAudioButton final : public Engine::Component {
  public:
    static constexpr std::array<const char*, 3> SettingNames{"Sound", "Music", "Vibration"};

    SettingAudioButton(SettingButtonType type, std::string settingName, Engine::GameObject& onPicture,
                       Engine::GameObject& offPicture, Engine::Button& button);

    // Re-reads the stored state, shows it, stores it again and applies it.
    void InitButtonsState();
    // The press: button sound, flip, show, store, apply.
    void ButtonStateSwitchOnclick();
    // Show the on or the off picture for the current state.
    void ButtonOn();
    void ButtonOnOff();
    void SavaState();
    void SettingState();

    SettingButtonType Type() const { return _settingButtonType; }
    const std::string& SettingName() const { return _settingButtonName; }
    bool ButtonIsOn() const { return _buttonIsOn; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    SettingButtonType _settingButtonType;
    std::string _settingButtonName;
    Engine::Ref<Engine::GameObject> _settingButtonOn;
    Engine::Ref<Engine::GameObject> _settingButtonOff;
    bool _buttonIsOn = true;
    Engine::Ref<Engine::Button> _button;
    Engine::Subscription _press;
};

}  // namespace Varnex
