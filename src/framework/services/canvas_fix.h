#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_scaler.h"

namespace OrventFramework {

// When the canvas fitter fits its canvas.
enum class FixLifeCycle { Awake = 0, OnEnable = 1, Start = 2 };

// Fits the canvas scaler on its object to the screen: layouts authored at the framework's reference
// resolution follow the height on squat screens and the width on tall ones, so nothing is cut off.
class CanvasFix final : public Engine::Component {
  public:
    explicit CanvasFix(FixLifeCycle fixLifeCycle = FixLifeCycle::Awake) : _fixLifeCycle(fixLifeCycle) {}

    void Fix();

    // The long side over the short side at or beyond which the width is matched.
    static constexpr float TallAspect = 1.7f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    FixLifeCycle _fixLifeCycle;
    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
};

}  // namespace OrventFramework
