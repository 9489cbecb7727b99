/*
 * Wraps the general UI kit with the choices the screens share: a root canvas adapted to tablets, a
 * bold text style, and a button whose parts are all sized from the one size passed in.
 */
#include "screens/hud/screen_widgets.h"

#include <utility>

#include "game/tablet_screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"

namespace Varnex {

using Engine::UIKit;

Engine::Canvas& ScreenWidgets::ScreenCanvas(Engine::World& world, std::string name,
                                            const Engine::CanvasSetup& setup) {
    Engine::Canvas& canvas = UIKit::RootCanvas(world, std::move(name), setup);
    // The scaler is dereferenced unchecked, so this relies on the kit's root canvas carrying one.
    FitTabletCanvas(*canvas.GetGameObject().GetComponent<Engine::CanvasScaler>());
    return canvas;
}

Engine::TextStyle ScreenWidgets::Bold(int fontSize, const Engine::Color& color,
                                      Engine::TextAlignment alignment) {
    return {.fontSize = fontSize, .color = color, .alignment = alignment, .bold = true};
}

Engine::Button& ScreenWidgets::PillButton(Engine::Transform& parent, const std::string& name,
                                          const std::string& emoji, const std::string& label,
                                          const Engine::Vector2& size, const Engine::Vector2& position,
                                          const Engine::Color& color) {
    // A corner radius of half the height turns both ends into half circles.
    Engine::Image& background = UIKit::Panel(parent, name, size, position, color, size.y * 0.5f);
    Engine::Transform& face = background.GetTransform();
    auto& button = background.GetGameObject().AddComponent<Engine::Button>();
    // For a 400 x 100 button the icon is 62 wide, centred at x = -145. The label area is 290 wide,
    // centred at x = 30, so it starts at -115, about where the icon ends, and the font size is 40.
    const float iconSize = size.y * 0.62f;
    UIKit::Emoji(face, name + " Icon", emoji, {iconSize, iconSize}, {-size.x * 0.5f + size.y * 0.55f, 0.0f});
    Engine::GameObject& text =
        UIKit::Element(face, name + " Label", {size.x - size.y * 1.1f, size.y}, {size.y * 0.3f, 0.0f});
    UIKit::Label(text.GetTransform(), name + " Text", label,
                 Bold(static_cast<int>(size.y * 0.4f), Engine::Color::White()));
    return button;
}

}  // namespace Varnex
