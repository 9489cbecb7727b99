/*
 * Assembles UI objects from small steps: create the object through the world, place its rectangle,
 * then add and set up one graphic. The larger helpers only chain the smaller ones, Panel being
 * Element plus Paint and Label being Stretched plus Write. Each returns a reference to what it
 * made or changed, so the caller can adjust it further.
 */
#include "platform/engine/ui/ui_kit.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace Engine {

Canvas& UIKit::RootCanvas(World& world, std::string name, const CanvasSetup& setup) {
    GameObject& root = world.CreateUIObject(std::move(name));
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(setup.sortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUIScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    scaler.SetMatchWidthOrHeight(setup.matchWidthOrHeight);
    scaler.SetKeepsPortrait(true);
    // UIInherited starts with receivesInput false and only a raycaster on a canvas turns it on.
    // Without this one, nothing below takes the pointer unless a nested canvas brings its own.
    if (setup.receivesInput) {
        root.AddComponent<GraphicRaycaster>();
    }
    return canvas;
}

GameObject& UIKit::Element(Transform& parent, std::string name, Vector2 size, Vector2 position,
                           Vector2 anchor) {
    GameObject& object = parent.GetGameObject().GetWorld().CreateUIObject(std::move(name), &parent);
    RectTransform& rect = *object.GetRectTransform();
    // With both anchors on one point, the size delta is the element's whole size and does not
    // depend on the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

GameObject& UIKit::Stretched(Transform& parent, std::string name) {
    GameObject& object = parent.GetGameObject().GetWorld().CreateUIObject(std::move(name), &parent);
    object.GetRectTransform()->StretchToParent();
    return object;
}

GameObject& UIKit::CoverScreen(GameObject& object) {
    // Wide enough for a 21:9 window beside the 1080-unit column, in canvas units.
    constexpr float SideOverhang = 8000.0f;
    RectTransform& rect = *object.GetRectTransform();
    rect.StretchToParent();
    // With stretched anchors the size delta is added to the parent's size: a parent 1080 wide
    // gives 9080, which is 4000 past each side when the pivot is centred. The height stays the
    // parent's.
    rect.SetSizeDelta({SideOverhang, 0.0f});
    return object;
}

Image& UIKit::Paint(GameObject& object, const Color& color, float cornerRadius) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Image& UIKit::Panel(Transform& parent, std::string name, Vector2 size, Vector2 position, const Color& color,
                    float cornerRadius) {
    return Paint(Element(parent, std::move(name), size, position), color, cornerRadius);
}

Image& UIKit::Emoji(Transform& parent, std::string name, const std::string& emoji, Vector2 size,
                    Vector2 position) {
    // The name is copied here because the sprite below takes it by move; moving it already would
    // leave the sprite without one.
    GameObject& object = Element(parent, name, size, position);
    auto& image = object.AddComponent<Image>();
    image.SetSprite(Sprite::FromEmoji(std::move(name), emoji));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

Text& UIKit::Write(GameObject& object, std::string text, const TextStyle& style) {
    auto& widget = object.AddComponent<Text>();
    widget.SetText(std::move(text));
    widget.SetFontSize(style.fontSize);
    widget.SetColor(style.color);
    widget.SetAlignment(style.alignment);
    widget.SetBold(style.bold);
    widget.SetRaycastTarget(false);
    return widget;
}

Text& UIKit::Label(Transform& parent, std::string name, std::string text, const TextStyle& style) {
    // The tree walk lists a parent's graphics before its children's, so a label on a painted panel
    // draws over the panel.
    return Write(Stretched(parent, std::move(name)), std::move(text), style);
}

}  // namespace Engine
