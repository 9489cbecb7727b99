#pragma once

#include <utility>

#include "platform/engine/multicast_event.h"
#include "platform/engine/registered_instance.h"
#include "screens/results/result_canvas_behavior.h"

namespace Varnex {

// The screen after a won level: Next goes on to the following level, Replay plays the same level
// again and Home returns to the main menu; Replay and Home still record the win.
class LevelCompleteCanvasBehavior final : public ResultCanvasBehavior,
                                          public Engine::RegisteredInstance<LevelCompleteCanvasBehavior> {
public:
    explicit LevelCompleteCanvasBehavior(Parts parts) : ResultCanvasBehavior(std::move(parts)) {}

    static void Show();
    static void Hide();

    // Button handlers.
    void HomeButton();
    void ReplayButton();
    void PlayNextLevelButton();

protected:
    void Awake() override;

private:
    Engine::Subscription _boardEnded;
};

}  // namespace Varnex
