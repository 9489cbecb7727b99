/*
 * Turns the layers that UITree::Collect gathers into plain draw data for one frame. Build makes a
 * canvas entry for each layer, then fills each element in steps: shared corners, colour and clip
 * first, then the part specific to images or texts, which may replace the corners. Shows runs
 * last, on the finished element, and drops what would leave no mark. Layer and element order come
 * straight from the tree walk and are not changed here.
 */
#include "platform/engine/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text_input.h"
#include "platform/engine/ui/ui_tree.h"

namespace Engine {
namespace {

struct Placed {
    std::array<Vector3, 4> world{};
    std::array<Vector2, 4> screen{};
};

// A rectangle of the element's local space in the world and on screen.
Placed Place(const RectTransform& rect, const Rect& local, const Matrix4& worldToScreen) {
    const Vector2 min = local.Min();
    const Vector2 max = local.Max();
    // Same corner order as WorldCorners: 0 to 3 runs along the bottom edge and 0 to 1 up the left
    // one. DescribeImage measures width and height by these indices.
    const std::array<Vector2, 4> corners{Vector2(min.x, min.y), Vector2(min.x, max.y), Vector2(max.x, max.y),
                                         Vector2(max.x, min.y)};
    Placed placed;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        placed.world[i] = rect.TransformPoint(Vector3(corners[i], 0.0f));
        // Only x and y are kept, without dividing by w, so the matrix has to be affine.
        placed.screen[i] = Vector2(worldToScreen * Vector4(placed.world[i], 1.0f));
    }
    return placed;
}

// Measures how long one local unit along y becomes on screen. That takes in the element's own
// scale as well as the canvas's, and rotation does not alter it: a canvas factor of 0.5 with an
// element scale of 2 gives 1. Under uneven scaling the vertical scale decides.
float PixelsPerUnit(const RectTransform& rect, const Matrix4& worldToScreen) {
    const Vector2 origin(worldToScreen * Vector4(rect.TransformPoint(Vector3(0.0f)), 1.0f));
    const Vector2 up(worldToScreen * Vector4(rect.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)), 1.0f));
    return glm::distance(origin, up);
}

bool Overlaps(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    const Vector2 max = glm::min(a.Max(), b.Max());
    // Strict comparisons: rectangles that only touch do not overlap, and neither does anything
    // with a zero-size clip, which is what separate nested masks produce.
    return max.x > min.x && max.y > min.y;
}

// The largest rectangle of the sprite's proportions centred in `rect`.
Rect FitAspect(const Rect& rect, const Vector2& spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    // The smaller ratio makes both sides fit. A 200 x 100 sprite in a 100 x 100 rectangle scales
    // by 0.5 to 100 x 50, leaving 25 free above and below.
    const float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
    const Vector2 size = spriteSize * scale;
    const Vector2 min = rect.Center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

void DescribeImage(const Image& image, const RectTransform& rect, const Matrix4& worldToScreen,
                   UIDrawElement& element) {
    element.kind = UIDrawElement::Kind::Image;
    element.sprite = image.GetSprite();
    element.fillAmount = image.FillAmount();
    if (image.PreserveAspect() && element.sprite != nullptr) {
        // Must come before the radius below, which is limited by the fitted picture's size and not
        // by the whole element's. The new bounds are also what Shows tests against the clip.
        const Placed fitted = Place(rect, FitAspect(rect.Rect(), element.sprite->size), worldToScreen);
        element.worldCorners = fitted.world;
        element.screenCorners = fitted.screen;
        element.screenRect = UITree::Bounds(fitted.screen);
    }
    const float width = glm::distance(element.screenCorners[0], element.screenCorners[3]);
    const float height = glm::distance(element.screenCorners[0], element.screenCorners[1]);
    const float radius = image.CornerRadius() * PixelsPerUnit(rect, worldToScreen);
    // A radius of 40 pixels on a 100 x 50 picture is cut to 25, so opposite corners meet but never
    // cross.
    element.cornerRadius = std::min(radius, std::min(width, height) * 0.5f);
}

bool ShowsCaret(const Text& text) {
    const auto* input = text.GetGameObject().GetComponentInParent<TextInput>();
    // The identity check keeps the caret off other texts that sit below the same input.
    return input != nullptr && input->TextComponent() == &text && input->IsFocused();
}

void DescribeText(const Text& text, const RectTransform& rect, const Matrix4& worldToScreen,
                  float scaleFactor, UIDrawElement& element) {
    element.kind = UIDrawElement::Kind::Text;
    // This size follows the element's live scale, the next one only the canvas's. Font size 28 at
    // factor 0.5 and element scale 0.8 gives 11.2 here and 14 at rest.
    element.text.pixelFontSize = static_cast<float>(text.FontSize()) * PixelsPerUnit(rect, worldToScreen);
    element.text.restingPixelFontSize = static_cast<float>(text.FontSize()) * scaleFactor;
    element.text.bold = text.Bold();
    element.text.alignment = text.Alignment();
    element.text.caret = ShowsCaret(text);
    for (Text::Line& line : text.LayOutLines()) {
        const Rect box = UITree::Bounds(Place(rect, line.rect, worldToScreen).screen);
        element.text.lines.push_back({std::move(line.text), box});
    }
}

bool Shows(const UIDrawElement& element) {
    if (element.color.a <= 0.0f || (element.clip && !Overlaps(*element.clip, element.screenRect))) {
        return false;
    }
    // An image counts even without a sprite, since it is then a plain rectangle. A text needs a
    // non-empty line, unless it has a caret to show.
    return element.kind == UIDrawElement::Kind::Image || element.text.caret ||
           std::any_of(element.text.lines.begin(), element.text.lines.end(),
                       [](const UIDrawText::Line& line) { return !line.text.empty(); });
}

UIDrawCanvas DescribeCanvas(const Canvas& canvas) {
    UIDrawCanvas described;
    described.canvas = &canvas;
    described.camera = canvas.RenderCamera();
    // The mode follows the camera actually in use, so a canvas for which RenderCamera() gives null
    // is listed as an overlay.
    described.renderMode = described.camera != nullptr ? Canvas::RenderMode::ScreenSpaceCamera
                                                       : Canvas::RenderMode::ScreenSpaceOverlay;
    described.sortingOrder = canvas.EffectiveSortingOrder();
    described.planeDistance = canvas.RootCanvas().PlaneDistance();
    described.scaleFactor = canvas.ScaleFactor();
    described.screenSize = canvas.ScreenSize();
    described.worldCorners = canvas.GetGameObject().GetRectTransform()->WorldCorners();
    described.alpha = UIInherited::At(canvas.GetGameObject()).alpha;
    return described;
}

}  // namespace

UIDrawList UIDrawList::Build(World& world) {
    UIDrawList list;
    for (const UITreeLayer& layer : UITree::Collect(world)) {
        // The reference stays valid through the inner loop because nothing is appended to
        // list.canvases until the next layer.
        UIDrawCanvas& canvas = list.canvases.emplace_back(DescribeCanvas(*layer.canvas));
        const Matrix4 worldToScreen = layer.canvas->WorldToScreenMatrix();
        for (const UITreeElement& source : layer.elements) {
            const Graphic& graphic = *source.graphic;
            const RectTransform& rect = graphic.GetRectTransform();
            UIDrawElement element;
            element.object = &graphic.GetGameObject();
            element.screenCorners = source.screenCorners;
            element.screenRect = UITree::Bounds(source.screenCorners);
            element.worldCorners = rect.WorldCorners();
            element.color = graphic.TintedColor();
            element.color.a *= source.inherited.alpha;
            element.clip = source.inherited.clip;
            // A graphic that is neither an image nor a text keeps the default Image kind and the
            // full rectangle set above.
            if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
                DescribeImage(*image, rect, worldToScreen, element);
            } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
                DescribeText(*text, rect, worldToScreen, canvas.scaleFactor, element);
            }
            if (Shows(element)) {
                canvas.elements.push_back(std::move(element));
            }
        }
    }
    return list;
}

}  // namespace Engine
