/*
 * Builds one audio switch: a transparent square that carries the button, two round faces stacked
 * on it and a caption below. ArtOf picks the texts, pictures and colour for the setting, and
 * SettingAudioButton receives both faces and the button.
 */
#include "screens/pause/audio_toggle_builder.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_kit.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/screen_art.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Palette = ScreenWidgets::Palette;

struct ToggleArt {
    const char* setting;
    const char* labelKey;
    const char* onEmoji;
    const char* offEmoji;
    Engine::Color onColor;
};

// A value outside the enumerators leaves the switch and gets the sound art.
ToggleArt ArtOf(SettingButtonType type) {
    switch (type) {
        case SettingButtonType::SoundButton:
            return {"Sound", "settings_sound", "🔊", "🔇", Palette::Blue};
        case SettingButtonType::MusicButton:
            return {"Music", "settings_music", "🎵", "🔕", Palette::Green};
        case SettingButtonType::VibratorButton:
            return {"Vibration", "settings_vibration", "📳", "📴", Palette::Orange};
    }
    return {"Sound", "settings_sound", "🔊", "🔇", Palette::Blue};
}

// Half of Size as the corner radius turns the square into a circle, and the icon is 150 * 0.56 =
// 84 units. The face takes no raycasts, leaving taps to the panel with the button.
Engine::GameObject& Face(Engine::Transform& parent, const std::string& name, const char* emoji,
                         const Engine::Color& color) {
    Engine::Image& face = UIKit::Panel(parent, name, {AudioToggleBuilder::Size, AudioToggleBuilder::Size},
                                       Engine::Vector2(0.0f), color, AudioToggleBuilder::Size * 0.5f);
    face.SetRaycastTarget(false);
    const float icon = AudioToggleBuilder::Size * 0.56f;
    UIKit::Emoji(face.GetTransform(), name + " Icon", emoji, {icon, icon});
    return face.GetGameObject();
}

}  // namespace

SettingAudioButton& AudioToggleBuilder::Build(Engine::Transform& parent, SettingButtonType type,
                                              const Engine::Vector2& position) {
    const ToggleArt art = ArtOf(type);
    const std::string name = std::string(art.setting) + " Toggle";
    Engine::Image& hit = UIKit::Panel(parent, name, {Size, Size}, position, Engine::Color::Clear());
    auto& button = hit.GetGameObject().AddComponent<Engine::Button>();
    Engine::GameObject& on = Face(hit.GetTransform(), name + " On", art.onEmoji, art.onColor);
    Engine::GameObject& off =
        Face(hit.GetTransform(), name + " Off", art.offEmoji, Engine::Color::FromBytes(158, 158, 158));
    // The caption's centre is 75 + 40 = 115 below the switch's, so its 60 unit box starts 10 units
    // under the circle.
    ScreenArt::LocalisedLabelAt(hit.GetTransform(), name + " Caption", art.labelKey, {240.0f, 60.0f},
                                {0.0f, -Size * 0.5f - 40.0f}, 36, Palette::Ink);
    // `art.setting` reaches the component as well as the object names, so changing that string
    // affects both.
    return hit.GetGameObject().AddComponent<SettingAudioButton>(type, art.setting, on, off, button);
}

}  // namespace Varnex
