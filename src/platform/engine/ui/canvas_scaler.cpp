/*
 * Works out the pixels per canvas unit, either as a constant or by comparing the screen with the
 * reference resolution. Each setter stores its value and has the canvas on the same object lay out
 * again at once.
 */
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

void CanvasScaler::SetKeepsPortrait(bool keepsPortrait) {
    _keepsPortrait = keepsPortrait;
    ScaleChanged();
}

Vector2 CanvasScaler::LayoutSizeFor(const Vector2& screenSize) const {
    return _keepsPortrait ? PortraitArea(screenSize, _referenceResolution) : screenSize;
}

Vector2 CanvasScaler::PortraitArea(const Vector2& screenSize, const Vector2& reference) {
    if (screenSize.x <= screenSize.y || reference.x <= 0.0f || reference.y <= 0.0f ||
        reference.x > reference.y) {
        return screenSize;
    }
    // Full height, width by proportion: a 1920x1080 screen with a 1080x1920 reference gives 1080 *
    // 1080 / 1920 = 607.5 by 1080.
    return {screenSize.y * reference.x / reference.y, screenSize.y};
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    }
    // Once narrowed to the portrait column, both ratios below are equal, so the match setting no
    // longer changes the result.
    const Vector2 screenSize = LayoutSizeFor(screen);
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    // A width ratio of 2 (log 1) and a height ratio of 0.5 (log -1) blend to 0 at match 0.5, a
    // scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

// A changed scale resizes the whole tree, so lay it out now rather than at the next frame.
void CanvasScaler::ScaleChanged() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->RefreshLayout();
    }
}

}  // namespace Engine
