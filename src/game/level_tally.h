#pragma once

#include "platform/engine/world.h"

namespace Varnex {

// What the player did in the level in play (world.Service<LevelTally>()): the tools spent and the
// coins the matches paid, so the level complete screen can show the coins and rate the play in
// stars. Starts again with every level built.
class LevelTally final : public Engine::WorldService {
  public:
    static constexpr int MaxStars = 3;

    explicit LevelTally(Engine::World& /*world*/) {}

    // 3 stars with no tool spent, 2 with one, 1 with more.
    static int StarsFor(int toolsUsed);

    void Reset();
    void AddToolUse() { ++_toolsUsed; }
    void AddCoins(int coins) { _coinsEarned += coins; }

    int CoinsEarned() const { return _coinsEarned; }
    int Stars() const { return StarsFor(_toolsUsed); }

  private:
    int _toolsUsed = 0;
    int _coinsEarned = 0;
};

}  // namespace Varnex
