#pragma once

#include "platform/engine/math.h"
#include "screens/pause/setting_audio_button.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Varnex {

// A round switch for one audio setting: a coloured face with its picture when on, a grey face
// with the crossed-out picture when off, and the setting's name below.
class AudioToggleBuilder final {
  public:
    static constexpr float Size = 150.0f;

    static SettingAudioButton& Build(Engine::Transform& parent, SettingButtonType type,
                                     const Engine::Vector2& position);
};

}  // namespace Varnex
