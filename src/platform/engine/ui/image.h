#pragma once

#include <utility>

#include "platform/engine/sprite.h"
#include "platform/engine/ui/graphic.h"

namespace Engine {

// A rectangle filled with a colour or a sprite tinted by it, with optionally rounded corners.
// fillAmount shows only the left part of the rectangle (a loading bar), cutting the sprite the
// same way rather than squeezing it.
class Image final : public Graphic {
  public:
    const SpriteRef& GetSprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    // Radius of the rounded corners in canvas units; 0 draws square corners.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);
    // 0..1 of the width shown, from the left.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Shrinks the drawn rectangle to the sprite's proportions, centred in the element.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  private:
    SpriteRef _sprite;
    float _cornerRadius = 0.0f;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace Engine
