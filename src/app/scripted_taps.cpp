#include "app/scripted_taps.h"

namespace Varnex {

ScriptedTaps::ScriptedTaps(Engine::World& world, std::vector<ScriptedTap> taps, Engine::Vector2 windowSize)
    : _world(&world), _taps(std::move(taps)), _windowSize(windowSize) {
    _world->AddFrameListener(Engine::FramePhase::PreRender, *this);
}

ScriptedTaps::~ScriptedTaps() {
    _world->RemoveFrameListener(*this);
}

// Queued at the end of the frame before, so the tap is routed in its own frame.
void ScriptedTaps::OnFrame(Engine::FramePhase) {
    const auto nextFrame = _world->Time().frameCount + 1;
    const Engine::ScreenInfo& screen = _world->Screen();
    for (const ScriptedTap& tap : _taps) {
        if (tap.frame != nextFrame) {
            continue;
        }
        // Window pixels from the top-left to screen pixels from the bottom-left.
        const Engine::Vector2 point(
            tap.windowPoint.x / _windowSize.x * static_cast<float>(screen.width),
            (1.0f - tap.windowPoint.y / _windowSize.y) * static_cast<float>(screen.height));
        _world->GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, point});
        _world->GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, point});
    }
}

}  // namespace Varnex
