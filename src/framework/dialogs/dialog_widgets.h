#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace Engine

namespace OrventFramework {

// The look every framework panel shares (dialogs, alerts, the compliance dialogs): rounded
// panels that stand on a soft shadow, pill buttons with a centred label, a title bar, and texts
// sized for the framework's reference resolution. Sizes are canvas units at that resolution; the
// elements themselves come from the engine's UI kit.
class DialogWidgets final {
  public:
    DialogWidgets() = delete;

    static constexpr Engine::Color PanelFace = Engine::Color::FromBytes(255, 249, 240);
    static constexpr Engine::Color PanelShadow = Engine::Color::FromBytes(60, 40, 20, 70);
    static constexpr Engine::Color TitleBar = Engine::Color::FromBytes(255, 140, 66);
    static constexpr Engine::Color Ink = Engine::Color::FromBytes(74, 59, 48);
    static constexpr Engine::Color OnColour = Engine::Color::White();
    static constexpr Engine::Color Confirm = Engine::Color::FromBytes(76, 175, 96);
    static constexpr Engine::Color Dismiss = Engine::Color::FromBytes(150, 160, 172);
    static constexpr Engine::Color Dim = Engine::Color::FromBytes(20, 14, 8, 150);
    static constexpr float PanelRadius = 40.0f;
    static constexpr int TitleFontSize = 72;
    static constexpr int BodyFontSize = 64;
    static constexpr int ButtonFontSize = 62;

    // Shows the language table's text of `key` in `text` now and again after every change of
    // language.
    static Engine::Text& Localise(Engine::Text& text, std::string key);

    // A template's root element under `parent`. `fill` builds it while it is still inactive, so
    // every component is in place before the first of them wakes up, as with a stored template.
    static Engine::GameObject& BuildTemplate(Engine::World& world, Engine::Transform* parent,
                                             std::string name, Engine::Vector2 size,
                                             const std::function<void(Engine::GameObject&)>& fill);

    // Gives `object` a rounded face over a shadow that shows below and beside it. Content added to
    // the object afterwards draws over the face. Answers the shadow image, which spans the object.
    static Engine::Image& MakePanel(Engine::GameObject& object, const Engine::Color& face,
                                    float radius = PanelRadius);
    // A title bar across the top of a panel of `panelWidth`, with its centred text child showing
    // the text of `titleKey`.
    static Engine::GameObject& TitleBarOf(Engine::GameObject& panel, std::string barName,
                                          std::string textName, float panelWidth, float height,
                                          std::string titleKey);
    // A pill button whose first child is its label, the text of `labelKey`.
    static Engine::Button& PillButton(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                                      Engine::Vector2 position, const Engine::Color& colour,
                                      std::string labelKey);
};

}  // namespace OrventFramework
