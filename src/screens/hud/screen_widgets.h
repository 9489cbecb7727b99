#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ui/ui_kit.h"

namespace Engine {
class Button;
class Canvas;
class Transform;
class World;
}  // namespace Engine

namespace Varnex {

// The look every in-game screen shares: warm cream panels, saturated buttons with white bold
// labels, bold texts throughout, sizes in canvas units of the 1080 x 1920 portrait layout.
class ScreenWidgets final {
  public:
    ScreenWidgets() = delete;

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

    // A screen's root canvas: the kit's, fitted to the height on a tablet so no screen runs past
    // the window's top or bottom edge.
    static Engine::Canvas& ScreenCanvas(Engine::World& world, std::string name,
                                        const Engine::CanvasSetup& setup = {});
    // The screens' text style: bold, in `color`.
    static Engine::TextStyle Bold(int fontSize, const Engine::Color& color,
                                  Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
    // A rounded button with an emoji on its left and a bold white label.
    static Engine::Button& PillButton(Engine::Transform& parent, const std::string& name,
                                      const std::string& emoji, const std::string& label,
                                      const Engine::Vector2& size, const Engine::Vector2& position,
                                      const Engine::Color& color);
};

}  // namespace Varnex
