#include "platform/engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace Engine {

void CanvasScaler::SetUIScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    ScaleChanged();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    _referenceResolution = resolution;
    ScaleChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    ScaleChanged();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    _constantScaleFactor = factor;
    ScaleChanged();
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    }
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

// A changed scale resizes the whole tree, so lay it out now rather than at the next frame.
void CanvasScaler::ScaleChanged() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->RefreshLayout();
    }
}

}  // namespace Engine
