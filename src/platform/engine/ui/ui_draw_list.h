#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"

namespace Engine {

class Camera;
class GameObject;
class World;

// What the UI would draw this frame, for the renderer: a snapshot built on demand from the UI
// tree, holding plain values only (pointers identify, they are not needed to draw).
//
// Coordinates: screen rectangles and corners are pixels of the pixel area the canvas covers (the
// world's screen, or the camera's target), origin bottom-left, y up. World corners are where the
// same points are in the scene, which for a camera canvas is what its camera sees (the renderer
// may draw camera canvases either in screen space with the screen corners, or in world space
// with the camera's matrices; both give the same picture).
//
// Order: `canvases` bottom to top. Camera canvases come first; draw each with its camera's
// pass (cameras in depth order, after that camera's meshes), then the overlay canvases over
// everything. Within a canvas, `elements` are in drawing order, each drawn over the previous.
//
// Only what shows is listed: inactive objects, disabled graphics and canvases, elements whose
// colour ends up fully transparent, and elements entirely outside their clip rectangle are left
// out. Building refreshes the layout first, so it reflects the tree as it is now.
struct UIDrawText {
    // Lines as laid out with the world's TextMeasurer, each with its box in screen pixels; the
    // box's width is the measured width of the line and its horizontal place already follows the
    // alignment, so drawing a line's glyphs from its box's left edge gives the laid-out text.
    struct Line {
        std::string text;
        Rect rect;
    };
    std::vector<Line> lines;
    // Font size in screen pixels (the canvas font size times the element's scale on screen).
    float pixelFontSize = 0.0f;
    // The font size in screen pixels at the element's own scale of one: where a line popping in
    // or out (a panel's scale tween) comes to rest.
    float restingPixelFontSize = 0.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // A focused text input shows a caret after the last character of the last line (or at the
    // line's start for empty text).
    bool caret = false;
};

struct UIDrawElement {
    enum class Kind { Image, Text };

    Kind kind = Kind::Image;
    // The element's object, to identify it (tests, debugging); not needed to draw.
    const GameObject* object = nullptr;
    // The element's rectangle: corners bottom-left, top-left, top-right, bottom-right, and their
    // axis-aligned bounds. Corners differ from the bounds only for rotated elements.
    std::array<Vector2, 4> screenCorners{};
    Rect screenRect;
    std::array<Vector3, 4> worldCorners{};
    // Final colour: the graphic's colour times its control tint, with the alpha of every canvas
    // group above multiplied in. Images multiply their sprite by it; texts draw in it.
    Color color;
    // Image: the sprite, or null for a plain colour rectangle.
    SpriteRef sprite;
    // Image: corner radius in screen pixels (already limited to half the shorter side).
    float cornerRadius = 0.0f;
    // Image: 0..1 of the rectangle's width shown from the left; texture coordinates are cut the
    // same way (u from 0 to fillAmount).
    float fillAmount = 1.0f;
    // Scissor rectangle in screen pixels from the scroll-view viewports (RectMask) above the
    // element, intersected; none when nothing clips it.
    std::optional<Rect> clip;
    // Text: the laid-out text.
    UIDrawText text;
};

struct UIDrawCanvas {
    const Canvas* canvas = nullptr;
    Canvas::RenderMode renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    // The camera of a camera canvas; null for overlay canvases.
    const Camera* camera = nullptr;
    int sortingOrder = 0;
    float planeDistance = 0.0f;
    // Screen pixels per canvas unit.
    float scaleFactor = 1.0f;
    // The pixel area the canvas covers.
    Vector2 screenSize{0.0f};
    // The canvas's full rectangle in the world: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners{};
    // The alpha of the canvas groups on the canvas and above it, already multiplied into every
    // element's colour: below one while the whole screen fades in or out.
    float alpha = 1.0f;
    std::vector<UIDrawElement> elements;
};

struct UIDrawList {
    std::vector<UIDrawCanvas> canvases;

    static UIDrawList Build(World& world);
};

}  // namespace Engine
