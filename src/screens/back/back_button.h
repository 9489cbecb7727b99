#pragma once

#include "platform/engine/component.h"

namespace OrventFramework {
class Dialog;
}

namespace Varnex {

// The Back button: Escape on desktop, the phone's Back key, and the Back message of the Android
// shell (which arrives as that key). It does what the topmost thing on screen's own way out does:
// it closes the top dialog or message box, resumes from the pause screen, closes the store, the
// level grid and the daily reward, pauses a level in play, and on the main menu asks before
// quitting. A screen still animating in or out, and the result screens, which wait for the
// player's choice, leave it without effect.
class BackButton final : public Engine::Component {
  public:
    // What a press of Back does now.
    void Press();

  protected:
    void Update() override;

  private:
    static OrventFramework::Dialog* TopDialog();
    static void Dismiss(OrventFramework::Dialog& dialog);
    bool PressScreen();
};

}  // namespace Varnex
