#include "screens/hud/screen_widgets.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

const Engine::Vector2 ReferenceResolution{1080.0f, 1920.0f};

}  // namespace

Engine::Canvas& ScreenWidgets::RootCanvas(Engine::World& world, const std::string& name, int sortingOrder) {
    Engine::GameObject& root = world.CreateUIObject(name);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetUIScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(ReferenceResolution);
    root.AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

Engine::GameObject& ScreenWidgets::Element(Engine::World& world, Engine::Transform& parent,
                                           const std::string& name, const Engine::Vector2& anchor,
                                           const Engine::Vector2& size, const Engine::Vector2& position) {
    Engine::GameObject& object = world.CreateUIObject(name, &parent);
    Engine::RectTransform& rect = *object.GetRectTransform();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::Image& ScreenWidgets::Panel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                    const Engine::Vector2& size, const Engine::Vector2& position,
                                    const Engine::Color& color, float cornerRadius) {
    Engine::GameObject& object = Element(world, parent, name, {0.5f, 0.5f}, size, position);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::Image& ScreenWidgets::EmojiIcon(Engine::World& world, Engine::Transform& parent,
                                        const std::string& name, const std::string& emoji,
                                        const Engine::Vector2& size, const Engine::Vector2& position) {
    Engine::GameObject& object = Element(world, parent, name, {0.5f, 0.5f}, size, position);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(Engine::Sprite::FromEmoji(name, emoji));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Text& ScreenWidgets::Label(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                   const std::string& text, int fontSize, const Engine::Color& color,
                                   Engine::TextAlignment alignment) {
    Engine::GameObject& object = world.CreateUIObject(name, &parent);
    object.GetRectTransform()->StretchToParent();
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(true);
    label.SetRaycastTarget(false);
    return label;
}

Engine::Button& ScreenWidgets::PillButton(Engine::World& world, Engine::Transform& parent,
                                          const std::string& name, const std::string& emoji,
                                          const std::string& label, const Engine::Vector2& size,
                                          const Engine::Vector2& position, const Engine::Color& color) {
    Engine::Image& background = Panel(world, parent, name, size, position, color, size.y * 0.5f);
    Engine::GameObject& object = background.GetGameObject();
    auto& button = object.AddComponent<Engine::Button>();
    const float iconSize = size.y * 0.62f;
    EmojiIcon(world, object.GetTransform(), name + " Icon", emoji, {iconSize, iconSize},
              {-size.x * 0.5f + size.y * 0.55f, 0.0f});
    Engine::GameObject& text = Element(world, object.GetTransform(), name + " Label", {0.5f, 0.5f},
                                       {size.x - size.y * 1.1f, size.y}, {size.y * 0.3f, 0.0f});
    Label(world, text.GetTransform(), name + " Text", label, static_cast<int>(size.y * 0.4f),
          Engine::Color::White());
    return button;
}

}  // namespace Varnex
