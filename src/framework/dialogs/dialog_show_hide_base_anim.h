#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace OrventFramework {

// The base of a dialog's show and hide animations. Each one plays its show animation as its object
// becomes active and tells the dialog once it has ended; the dialog plays every hide animation on
// close. The base itself animates nothing.
class DialogShowHideBaseAnim : public Engine::Component {
  public:
    float DurationIn() const { return _durationIn; }
    void SetDurationIn(float seconds) { _durationIn = seconds; }
    float DurationOut() const { return _durationOut; }
    void SetDurationOut(float seconds) { _durationOut = seconds; }

    // Each runs `ac` (when given) once its animation has ended.
    virtual void ShowWithAnim(std::function<void()> ac);
    virtual void CloseWithAnim(std::function<void()> ac);

    void SetShowAnimEndCallback(std::function<void()> cb) { _showAnimEnd = std::move(cb); }
    // Runs the stored show-end action once.
    void ShowAnimEnd();

  protected:
    void OnEnable() override;

  private:
    float _durationIn = 0.4f;
    float _durationOut = 0.3f;
    std::function<void()> _showAnimEnd;
};

}  // namespace OrventFramework
