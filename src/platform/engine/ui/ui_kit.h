#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ui/text.h"

namespace Engine {

class Canvas;
class GameObject;
class Image;
class Transform;
class World;

// How a root canvas scales to the screen and whether it takes presses.
struct CanvasSetup {
    int sortingOrder = 0;
    // 0 follows the screen's width, 1 its height.
    float matchWidthOrHeight = 0.0f;
    bool receivesInput = true;
};

// How a text reads; sizes are canvas units.
struct TextStyle {
    int fontSize = 28;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

// The one way screens, dialogs and overlays put their elements together: canvases laid out for
// the 1080 x 1920 portrait reference, placed elements, coloured panels, emoji pictures and
// texts. Looks (colours, sizes, which texts are bold) stay with the caller. Pictures and texts
// the kit makes let presses through to what lies below; panels take them unless told otherwise.
class UIKit final {
  public:
    UIKit() = delete;

    // A root canvas scaled from the portrait reference, kept in a portrait column on a landscape
    // screen, with its input receiver unless the setup says it takes no presses.
    static Canvas& RootCanvas(World& world, std::string name, const CanvasSetup& setup = {});

    // A child of `size` whose pivot (its centre) stands `position` away from the anchor point;
    // both anchors sit at `anchor`, relative to the parent's rectangle.
    static GameObject& Element(Transform& parent, std::string name, Vector2 size,
                               Vector2 position = Vector2(0.0f), Vector2 anchor = Vector2(0.5f));
    // A child covering its parent.
    static GameObject& Stretched(Transform& parent, std::string name);
    // Stretches `object` over its parent and past its sides, so that where a landscape screen shows
    // the portrait layout in a centred column, a dim or backdrop still reaches the screen's edges.
    static GameObject& CoverScreen(GameObject& object);

    // Fills `object` with `color`, its corners rounded by `cornerRadius`.
    static Image& Paint(GameObject& object, const Color& color, float cornerRadius = 0.0f);
    // An element filled with `color`, centred on its parent's centre plus `position`.
    static Image& Panel(Transform& parent, std::string name, Vector2 size, Vector2 position,
                        const Color& color, float cornerRadius = 0.0f);
    // A colour picture of an emoji, kept in proportion.
    static Image& Emoji(Transform& parent, std::string name, const std::string& emoji, Vector2 size,
                        Vector2 position = Vector2(0.0f));

    // Writes `text` on `object`, which it fills.
    static Text& Write(GameObject& object, std::string text, const TextStyle& style);
    // A text on a new child covering its parent.
    static Text& Label(Transform& parent, std::string name, std::string text, const TextStyle& style);
};

}  // namespace Engine
