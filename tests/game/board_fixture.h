#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_database.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/recording_audio_backend.h"
#include "platform/engine/world.h"

namespace Engine {
class Camera;
class Image;
}  // namespace Engine

namespace Varnex {
class MatchableObjectBehavior;
}

namespace TestGame {

// A board scene on a 1:2 phone screen: the board camera, a 7-slot bar, the board and bar
// controllers, and kinds named "k0", "k1", ... Levels are written as rows of '#' (a tile) and '.'
// per layer, layer 0 first, row y = 0 first. Game time advances in fine steps so waits land
// within a few milliseconds of their nominal times.
class BoardFixture : public testing::Test {
  protected:
    static constexpr float Step = 1.0f / 240.0f;
    static constexpr int SlotCount = 7;

    explicit BoardFixture(int kinds = 8);

    const Varnex::Level& AddLevel(int firstLayerSize, const std::vector<std::vector<std::string>>& layers);
    // Creates the scene objects and the pools; the levels must all be added before.
    void Start();
    // Loads the level and runs its build to the end.
    void Build(const Varnex::Level& level);
    // Replaces the random deal: board tile i (in board-list order) gets kind (i / 3) % kinds.
    void DealInOrder();
    void Advance(float seconds) { world.AdvanceSeconds(seconds, Step); }

    const Varnex::MatchableObject* Kind(int index) const {
        return &database.matchableObjects.at(static_cast<std::size_t>(index));
    }
    // The n-th tile of the kind in board-list order.
    Varnex::MatchableObjectBehavior& OnBoard(int kind, int nth = 0) const;
    // Picks the n-th board tile of the kind and lets it land.
    void PickAndLand(int kind, int nth = 0);
    // Kind indices of the bar in slot order.
    std::vector<int> BarKinds() const;
    int KindIndex(const Varnex::MatchableObject* kind) const;
    Engine::Vector3 SlotPosition(int slot) const;
    Engine::RecordingAudioBackend& Audio() {
        return static_cast<Engine::RecordingAudioBackend&>(world.Audio());
    }

    Varnex::LevelDatabase database;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    std::vector<Engine::Image*> slots;
    // Game times at which the board switched input on; levels failed and completed.
    std::vector<double> inputOnTimes;
    int failedCount = 0;
    int completedCount = 0;

  private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace TestGame
