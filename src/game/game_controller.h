#pragma once

#include "platform/engine/component.h"
#include "platform/engine/registered_instance.h"

namespace Varnex {

class Level;
class LevelDatabase;

// The level progression: which level is played next, which ids are stored, what follows the last
// level (randomly drawn levels, while the counter the player sees keeps rising), and the start-up
// of the puzzle side of the game scene. The screens call it from their buttons.
class GameController final : public Engine::Component, public Engine::RegisteredInstance<GameController> {
  public:
    // The level database must outlive the scene.
    explicit GameController(const LevelDatabase& levelDatabase);

    static const LevelDatabase& GetLevelDatabase() { return Instance()._levelDatabase; }
    static int CurrentLevelId();
    static void SetCurrentLevelId(int id);
    static int ActualLevelId();
    static void SetActualLevelId(int id);
    static int MaxLevelReachedId();
    static void SetMaxLevelReachedId(int id);
    // The write also refreshes the main menu's balance.
    static int Coins();
    static void SetCoins(int coins);
    // Pays `amount` into the balance, held within 0 and the largest count the store keeps.
    static void AddCoins(int amount);
    static int TipsAmount();
    static void SetTipsAmount(int amount);
    static int RevertAmount();
    static void SetRevertAmount(int amount);
    static int ShuffleAmount();
    static void SetShuffleAmount(int amount);
    // Whether the daily reward screen opens by itself once the main menu is idle; memory only.
    static bool ShouldOpenDaily() { return Instance()._shouldOpenDaily; }
    static void SetShouldOpenDaily(bool open) { Instance()._shouldOpenDaily = open; }

    // An id outside the level list is taken as the nearest end of it, with a log line.
    static void LoadLevel(int levelId);
    static void LoadLevel(const Level& level);
    static void Play();
    // Goes on after a won level.
    static void FinishLevel();
    static void NextLevel();
    // Records a won level without moving on.
    static void LevelComplete();
    // Shows progress that a cloud restore wrote while the game scene was already up.
    static void ProgressRestored();

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The stored level ids as valid positions in the level list.
    void RestoreLevelIds();
    // The menu's balance and level list from the stored progress.
    static void ShowProgress();
    int AmountOfLevels() const;
    int ClampedLevelId(int levelId, const char* operation) const;

    const LevelDatabase& _levelDatabase;
    bool _shouldOpenDaily = false;
};

}  // namespace Varnex
