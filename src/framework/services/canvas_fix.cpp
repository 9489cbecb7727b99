/*
 * Sets a canvas scaler to the reference resolution and picks width or height matching from the
 * screen's aspect, at the one lifecycle step chosen at construction or whenever Fix is called.
 */
#include "framework/services/canvas_fix.h"

#include <algorithm>

#include "framework/bootstrap/framework_config.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace OrventFramework {

void CanvasFix::Fix() {
    // The scaler is looked up again whenever the reference is empty, so one added after a failed
    // call is found by the next.
    if (!_canvasScaler) {
        if (auto* scaler = GetGameObject().GetComponent<Engine::CanvasScaler>()) {
            _canvasScaler = Engine::RefTo(*scaler);
        }
    }
    if (!_canvasScaler) {
        Utility::Debug::LogFM("CanvasFix.Fix.error CanvasScaler = null");
        return;
    }
    _canvasScaler->SetUIScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    _canvasScaler->SetReferenceResolution(FrameworkConfig::Get().ReferenceResolution);
    const Engine::ScreenInfo& screen = GetWorld().Screen();
    const float longSide = static_cast<float>(std::max(screen.width, screen.height));
    // The lower bound of 1 keeps the division below from dividing by zero when a screen side is
    // reported as 0.
    const float shortSide = static_cast<float>(std::max(1, std::min(screen.width, screen.height)));
    // 1 matches the height and 0 the width. 1024x768 gives 1.33 and matches the height; 1920x1080
    // gives 1.78 and matches the width, as does 1080x1920, since orientation drops out.
    _canvasScaler->SetMatchWidthOrHeight(longSide / shortSide < TallAspect ? 1.0f : 0.0f);
}

void CanvasFix::Awake() {
    if (_fixLifeCycle == FixLifeCycle::Awake) {
        Fix();
    }
}

void CanvasFix::OnEnable() {
    if (_fixLifeCycle == FixLifeCycle::OnEnable) {
        Fix();
    }
}

void CanvasFix::Start() {
    if (_fixLifeCycle == FixLifeCycle::Start) {
        Fix();
    }
}

}  // namespace OrventFramework
