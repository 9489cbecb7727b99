#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

// How big a canvas unit is on this screen, for the canvas on the same object. With
// ScaleWithScreenSize, a layout authored for referenceResolution keeps its proportions: the scale
// follows the width (match 0), the height (match 1) or a blend of both in between, averaged
// logarithmically so doubling one side and halving the other cancels out. A scaler that keeps
// portrait lays a portrait reference out, on a screen wider than high, in a centred column of the
// reference's proportions instead of stretching it across the screen.
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UIScaleMode() const { return _scaleMode; }
    void SetUIScaleMode(ScaleMode mode);
    const Vector2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution);
    // 0 follows the screen width, 1 the height.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    float ConstantScaleFactor() const { return _constantScaleFactor; }
    void SetConstantScaleFactor(float factor);

    bool KeepsPortrait() const { return _keepsPortrait; }
    void SetKeepsPortrait(bool keepsPortrait);

    // The pixel area of the screen the layout takes: all of it, or its centred portrait column.
    Vector2 LayoutSizeFor(const Vector2& screenSize) const;
    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(const Vector2& screenSize) const;

    // The centred column of `reference`'s proportions a landscape screen shows a portrait layout
    // in; any other screen whole.
    static Vector2 PortraitArea(const Vector2& screenSize, const Vector2& reference);

  private:
    void ScaleChanged();

    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
    float _constantScaleFactor = 1.0f;
    bool _keepsPortrait = false;
};

}  // namespace Engine
