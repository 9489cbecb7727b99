#pragma once

#include "platform/engine/component.h"

namespace OrventFramework {

// Scales a dialog authored for the 1920 x 1080 design size to the framework's reference
// resolution. A dialog with a scale animation is left to the animation, which shows it at this
// scale.
class DialogFix final : public Engine::Component {
  public:
    void SetScale();
    // The larger of the two side ratios between the reference resolution and the design size, each
    // taken in the same orientation.
    static float GetScale();

  protected:
    void Awake() override { SetScale(); }
};

}  // namespace OrventFramework
