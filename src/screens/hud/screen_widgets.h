#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ui/text.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Transform;
class World;
}  // namespace Engine

namespace Varnex {

// The building blocks the in-game screens are made of (canvases, rounded panels, emoji icons,
// labels, pill buttons), so every screen shares one look: warm cream panels, saturated buttons
// with white bold labels, sizes in canvas units of a 1080 x 1920 portrait layout.
class ScreenWidgets final {
  public:
    struct Palette {
        static constexpr Engine::Color Panel = Engine::Color::FromBytes(255, 248, 235);
        static constexpr Engine::Color PanelEdge = Engine::Color::FromBytes(240, 214, 170);
        static constexpr Engine::Color Ink = Engine::Color::FromBytes(92, 64, 51);
        static constexpr Engine::Color Backdrop = Engine::Color::FromBytes(30, 22, 40, 170);
        static constexpr Engine::Color Green = Engine::Color::FromBytes(76, 175, 80);
        static constexpr Engine::Color Orange = Engine::Color::FromBytes(255, 152, 0);
        static constexpr Engine::Color Blue = Engine::Color::FromBytes(33, 150, 243);
        static constexpr Engine::Color Red = Engine::Color::FromBytes(229, 57, 53);
        static constexpr Engine::Color Badge = Engine::Color::FromBytes(244, 67, 54);
    };

    // A root canvas scaled from the 1080 x 1920 reference, with its input receiver.
    static Engine::Canvas& RootCanvas(Engine::World& world, const std::string& name, int sortingOrder);

    // A UI element of `size` placed at `position` from the anchor point (both anchors at `anchor`,
    // pivot at its centre).
    static Engine::GameObject& Element(Engine::World& world, Engine::Transform& parent,
                                       const std::string& name, const Engine::Vector2& anchor,
                                       const Engine::Vector2& size, const Engine::Vector2& position);
    static Engine::Image& Panel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                const Engine::Vector2& size, const Engine::Vector2& position,
                                const Engine::Color& color, float cornerRadius);
    // A colour picture of an emoji, kept in proportion; it lets presses through to what lies below.
    static Engine::Image& EmojiIcon(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                    const std::string& emoji, const Engine::Vector2& size,
                                    const Engine::Vector2& position);
    // A text filling its parent, not taking presses.
    static Engine::Text& Label(Engine::World& world, Engine::Transform& parent, const std::string& name,
                               const std::string& text, int fontSize, const Engine::Color& color,
                               Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
    // A rounded button with an emoji on its left and a bold label.
    static Engine::Button& PillButton(Engine::World& world, Engine::Transform& parent,
                                      const std::string& name, const std::string& emoji,
                                      const std::string& label, const Engine::Vector2& size,
                                      const Engine::Vector2& position, const Engine::Color& color);
};

}  // namespace Varnex
