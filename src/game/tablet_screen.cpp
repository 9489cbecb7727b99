#include "game/tablet_screen.h"

namespace Varnex {
namespace {

constexpr float TabletMargin = 0.1f;

}  // namespace

bool IsTabletScreen(const Engine::ScreenInfo& screen, const Engine::Vector2& reference) {
    if (screen.height <= 0) {
        return false;
    }
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    return aspect > reference.x / reference.y + TabletMargin;
}

}  // namespace Varnex
