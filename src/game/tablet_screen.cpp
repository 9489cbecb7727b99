/*
 * Decides by proportion whether a screen counts as a tablet and, if so, switches a canvas scaler
 * to match the height.
 */
#include "game/tablet_screen.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_scaler.h"

namespace Varnex {
namespace {

constexpr float TabletMargin = 0.1f;

}  // namespace

bool IsTabletScreen(const Engine::ScreenInfo& screen, const Engine::Vector2& reference) {
    if (screen.height <= 0) {
        return false;
    }
    const Engine::Vector2 area = Engine::CanvasScaler::PortraitArea(
        {static_cast<float>(screen.width), static_cast<float>(screen.height)}, reference);
    // At 1080 x 1920 the limit is 0.5625 + 0.1 = 0.6625, so a 1536 x 2048 area (0.75) passes.
    return area.x / area.y > reference.x / reference.y + TabletMargin;
}

void FitTabletCanvas(Engine::CanvasScaler& scaler) {
    if (IsTabletScreen(scaler.GetWorld().Screen(), scaler.ReferenceResolution())) {
        scaler.SetMatchWidthOrHeight(1.0f);
    }
}

}  // namespace Varnex
