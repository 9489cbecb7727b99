#include "game/board_frame.h"

namespace Varnex {
namespace {

// With the whole screen, a tile in the bar takes a tenth of its width.
constexpr float SlotsAcrossScreen = 10.0f;

}  // namespace

BoardFrame::Layout BoardFrame::Current() const {
    if (_source) {
        return _source();
    }
    const Engine::ScreenInfo& screen = _world.Screen();
    const auto width = static_cast<float>(screen.width);
    return {{0.0f, 0.0f, width, static_cast<float>(screen.height)}, width / SlotsAcrossScreen};
}

}  // namespace Varnex
