#pragma once

#include "game/help_button_type.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/world.h"

namespace Varnex {

// The economy numbers of the game, authored in the asset "settings/game_settings" and never
// written at run time. Created on first use with world.Service<GameSettings>().
class GameSettings final : public Engine::WorldService, public Engine::RegisteredInstance<GameSettings> {
  public:
    explicit GameSettings(Engine::World& world);

    static int CoinsForMatch() { return Instance()._coinsForMatch; }
    // Probability (0 to 1) that a match pays CoinsForMatch.
    static float CoinsForMatchChance() { return Instance()._coinsForMatchChance; }
    static int CoinsForAd() { return Instance()._coinsForAd; }
    // The coin price of one use of the tool; 0 for a value outside the enumeration.
    static int GetHelpButtonCost(HelpButtonType type);
    // The coins one match pays: CoinsForMatch when CoinsForMatchChance beats a uniform draw from
    // [0, 1], else 0 (so a chance of 0 never pays).
    static int DrawMatchPayout(Engine::RandomSource& random);

  private:
    int _coinsForMatch = 0;
    float _coinsForMatchChance = 0.0f;
    int _coinsForAd = 0;
    int _revertCost = 0;
    int _tipCost = 0;
    int _shuffleCost = 0;
};

}  // namespace Varnex
