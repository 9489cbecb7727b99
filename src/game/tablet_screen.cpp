#include "game/tablet_screen.h"

namespace Varnex {
namespace {

constexpr float ReferenceWidth = 1080.0f;
constexpr float ReferenceHeight = 1920.0f;
constexpr float TabletMargin = 0.1f;

}  // namespace

bool IsTabletScreen(const Engine::ScreenInfo& screen) {
    if (screen.height <= 0) {
        return false;
    }
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    return aspect > ReferenceWidth / ReferenceHeight + TabletMargin;
}

}  // namespace Varnex
