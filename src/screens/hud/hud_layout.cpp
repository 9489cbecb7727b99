#include "screens/hud/hud_layout.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"

namespace Varnex {

BoardFrame::Layout HudLayout::BoardFrameOn(const Engine::Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    const Engine::Vector2 screen = canvas.ScreenSize();
    // A landscape screen lays the HUD out in a centred column narrower than the screen.
    const float width = canvas.GetGameObject().GetRectTransform()->Rect().width * scale;
    const float bottom = (SlotsTop + BoardGap) * scale;
    const float top = screen.y - (TopBarBottom + BoardGap) * scale;
    return {{(screen.x - width) * 0.5f, bottom, width, top - bottom}, TileInSlot * scale};
}

}  // namespace Varnex
