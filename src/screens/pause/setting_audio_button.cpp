/*
 * Ties a switch's pictures, its stored value and its real effect together. A refresh reads the
 * store and a press flips the flag, after which both take the same path: show the matching
 * picture, save, then apply through SettingState. Refreshes happen on waking and on enabling, so a
 * change made by another switch of the same setting is picked up then.
 */
#include "screens/pause/setting_audio_button.h"

#include <utility>

#include "framework/utility/debug.h"
#include "game/audio_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "screens/pause/music_audio_manager.h"
#include "services/storage_archive/storager_manager.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;

constexpr int StoredOn = 0;
constexpr int StoredOff = 1;

}  // namespace

SettingAudioButton::SettingAudioButton(SettingButtonType type, std::string settingName,
                                       Engine::GameObject& onPicture, Engine::GameObject& offPicture,
                                       Engine::Button& button)
    : _settingButtonType(type),
      _settingButtonName(std::move(settingName)),
      _settingButtonOn(Engine::RefTo(onPicture)),
      _settingButtonOff(Engine::RefTo(offPicture)),
      _button(Engine::RefTo(button)) {}

void SettingAudioButton::Awake() {
    OrventSDK::StoragerManager& store = GetWorld().Service<OrventSDK::StoragerManager>();
    // Only a missing key gets the default, so a choice saved earlier survives.
    if (!store.HasKey(_settingButtonName)) {
        store.SetInt(_settingButtonName, StoredOn);
    }
    InitButtonsState();
}

void SettingAudioButton::OnEnable() {
    InitButtonsState();
    if (_button) {
        // Subscribed on enabling and cancelled on disabling, so hiding and showing the object does
        // not stack up handlers that would each flip the state.
        _press = _button->onClick.Subscribe([this] { ButtonStateSwitchOnclick(); });
    }
}

void SettingAudioButton::OnDisable() {
    _press.Cancel();
}

void SettingAudioButton::InitButtonsState() {
    // Any value but 0 reads as off, and the save below rewrites it as 1: a stored 5 would come
    // back as 1.
    _buttonIsOn =
        GetWorld().Service<OrventSDK::StoragerManager>().GetInt(_settingButtonName, StoredOn) == StoredOn;
    _buttonIsOn ? ButtonOn() : ButtonOnOff();
    SavaState();
    SettingState();
}

void SettingAudioButton::ButtonStateSwitchOnclick() {
    GetWorld().Service<AudioController>().PlaySound(AudioController::ButtonSound);
    _buttonIsOn = !_buttonIsOn;
    _buttonIsOn ? ButtonOn() : ButtonOnOff();
    SavaState();
    SettingState();
}

void SettingAudioButton::ButtonOn() {
    if (_settingButtonOn) {
        _settingButtonOn->SetActive(true);
    }
    if (_settingButtonOff) {
        _settingButtonOff->SetActive(false);
    }
}

void SettingAudioButton::ButtonOnOff() {
    if (_settingButtonOn) {
        _settingButtonOn->SetActive(false);
    }
    if (_settingButtonOff) {
        _settingButtonOff->SetActive(true);
    }
}

void SettingAudioButton::SavaState() {
    GetWorld().Service<OrventSDK::StoragerManager>().SetInt(_settingButtonName,
                                                            _buttonIsOn ? StoredOn : StoredOff);
}

void SettingAudioButton::SettingState() {
    Engine::World& world = GetWorld();
    // The name, not the type, picks the effect, so it must match one of these strings exactly;
    // another name is stored but changes nothing.
    if (_settingButtonName == "Sound") {
        world.Audio().SetMasterVolume(_buttonIsOn ? 1.0f : 0.0f);
    } else if (_settingButtonName == "Music") {
        MusicAudioManager& music = MusicAudioManager::Instance();
        if (_buttonIsOn) {
            Debug::LogError("背景开启");
            // While the track cannot be loaded BGM() gives null, and PlayMusic then keeps retrying
            // on its own.
            music.PlayMusic(music.BGM());
        } else {
            Debug::LogError("背景关闭");
            music.StopMusic(music.BGM());
        }
    } else if (_settingButtonName == "Vibration") {
        world.Service<AudioController>().SetVibrationEnabled(_buttonIsOn);
    }
}

}  // namespace Varnex
