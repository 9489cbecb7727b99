#pragma once

#include <utility>

#include "platform/engine/multicast_event.h"
#include "platform/engine/registered_instance.h"
#include "screens/results/result_canvas_behavior.h"

namespace Varnex {

// The screen after the slot bar filled up: Try again clears the board and builds the same level
// anew, Home clears it and returns to the main menu. The extra chance, one rewarded advert each
// time, sends the last three tiles of the bar back to the board and play goes on.
class LevelFailedCanvasBehavior final : public ResultCanvasBehavior,
                                        public Engine::RegisteredInstance<LevelFailedCanvasBehavior> {
  public:
    explicit LevelFailedCanvasBehavior(Parts parts) : ResultCanvasBehavior(std::move(parts)) {}

    static void Show();
    static void Hide();

    // Button handlers.
    void HomeButton();
    void TryAgainButton();
    void ExtraChanceButton();

  protected:
    void Awake() override;

  private:
    Engine::Subscription _boardEnded;
};

}  // namespace Varnex
