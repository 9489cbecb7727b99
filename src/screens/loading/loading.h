#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Varnex {

// The first scene's loader: starts the SDK, asks for the banner, loads the game scene in the
// background and fills its bar with frame time (about a second), then lets the game scene in
// 0.2 s after the bar shows "100%".
class Loading final : public Engine::Component {
  public:
    Loading(Engine::Image& loadingImage, Engine::Text& loadingText, int gameSceneIndex);

    static constexpr float FullAt = 0.99f;
    static constexpr float HoldAtFullSeconds = 0.2f;

    // The progress bar (its fill amount) and the percentage label.
    Engine::Image* loadingImage;
    Engine::Text* loadingText;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Routine LoadGameScene();
    // A dialog of the SDK's start-up (privacy consent, age notice, real-name check) is waiting for
    // the player.
    bool StartUpDialogOpen();

    int _gameSceneIndex;
};

}  // namespace Varnex
