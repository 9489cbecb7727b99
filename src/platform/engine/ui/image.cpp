/*
 * Raises a negative radius to 0 and clamps fill to 0..1 before storing.
 */
#include "platform/engine/ui/image.h"

#include <algorithm>

namespace Engine {

void Image::SetCornerRadius(float radius) {
    _cornerRadius = std::max(radius, 0.0f);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace Engine
