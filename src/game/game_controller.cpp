/*
 * Reads and writes the player's progress straight through PrefsSettings, without keeping a copy of
 * an id or a count here. Three level ids work together: the current one is the number shown and
 * may pass the end of the list, the actual one is the list position being played, and the highest
 * reached one is where start-up and Play resume. Awake brings the stored ids into the list's
 * range, then Start creates the tile pools, which have to exist before a level is loaded. Loading
 * by id ends in LoadLevel(const Level&), which hands the level to LevelController.
 */
#include "game/game_controller.h"

#include <string>

#include "framework/utility/debug.h"
#include "game/level_controller.h"
#include "game/level_database.h"
#include "game/level_funnel.h"
#include "game/prefs_settings.h"
#include "platform/engine/world.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/main_menu_behavior.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;
using Key = PrefsSettings::Key;

}  // namespace

GameController::GameController(const LevelDatabase& levelDatabase) : _levelDatabase(levelDatabase) {}

int GameController::CurrentLevelId() {
    return PrefsSettings::GetInt(Key::CurrentLevelID);
}
void GameController::SetCurrentLevelId(int id) {
    PrefsSettings::SetInt(Key::CurrentLevelID, id);
}
int GameController::ActualLevelId() {
    return PrefsSettings::GetInt(Key::ActualLevelID);
}
void GameController::SetActualLevelId(int id) {
    PrefsSettings::SetInt(Key::ActualLevelID, id);
}
int GameController::MaxLevelReachedId() {
    return PrefsSettings::GetInt(Key::MaxLevelReached);
}
void GameController::SetMaxLevelReachedId(int id) {
    PrefsSettings::SetInt(Key::MaxLevelReached, id);
}
int GameController::Coins() {
    return PrefsSettings::GetInt(Key::Coins);
}
int GameController::TipsAmount() {
    return PrefsSettings::GetInt(Key::TipsCount);
}
void GameController::SetTipsAmount(int amount) {
    PrefsSettings::SetInt(Key::TipsCount, amount);
}
int GameController::RevertAmount() {
    return PrefsSettings::GetInt(Key::RevertCount);
}
void GameController::SetRevertAmount(int amount) {
    PrefsSettings::SetInt(Key::RevertCount, amount);
}
int GameController::ShuffleAmount() {
    return PrefsSettings::GetInt(Key::ShuffleCount);
}
void GameController::SetShuffleAmount(int amount) {
    PrefsSettings::SetInt(Key::ShuffleCount, amount);
}

void GameController::AddCoins(int amount) {
    // Going through SetCoins keeps the menu's balance in step with the stored one.
    SetCoins(PrefsSettings::SaturatedSum(Coins(), amount));
}

void GameController::SetCoins(int coins) {
    PrefsSettings::SetInt(Key::Coins, coins);
    // The menu is optional: without it the coins are still stored, and ShowProgress fills in the
    // balance later.
    if (MainMenuBehavior::HasInstance()) {
        MainMenuBehavior::SetCoinsAmount(coins);
    }
}

void GameController::Awake() {
    // Listens before the first level is dealt.
    LevelFunnel::Of(GetWorld());
    RestoreLevelIds();
}

void GameController::RestoreLevelIds() {
    const int maxReached = ClampedLevelId(MaxLevelReachedId(), "Awake");
    // Writes the highest id back only when clamping changed it. The other two ids always follow
    // it, so a run of random levels past the end resumes at the last level of the list.
    if (maxReached != MaxLevelReachedId()) {
        SetMaxLevelReachedId(maxReached);
    }
    SetCurrentLevelId(maxReached);
    SetActualLevelId(maxReached);
}

void GameController::Start() {
    LevelController::CreatePools();
    ShowProgress();
    // Without a daily reward controller the flag is false and Init is not called.
    _shouldOpenDaily = DailyRewardController::HasInstance() && DailyRewardController::Init();
}

void GameController::ShowProgress() {
    if (LevelSelectionBehavior::HasInstance()) {
        LevelSelectionBehavior::Init();
    }
    if (MainMenuBehavior::HasInstance()) {
        MainMenuBehavior::SetCoinsAmount(Coins());
    }
}

void GameController::ProgressRestored() {
    // The ids are clamped again before anything is shown, because the restored values replaced the
    // ones Awake had checked.
    Instance().RestoreLevelIds();
    ShowProgress();
}

int GameController::AmountOfLevels() const {
    return _levelDatabase.AmountOfLevels();
}

int GameController::ClampedLevelId(int levelId, const char* operation) const {
    const int last = AmountOfLevels() - 1;
    if (levelId >= 0 && levelId <= last) {
        return levelId;
    }
    // With 50 levels, -3 becomes 0 and 73 becomes 49. An empty list would give -1, which is why
    // LoadLevel tests for that before it clamps.
    const int clamped = levelId < 0 ? 0 : last;
    Debug::LogWarning("GameController." + std::string(operation) + ".levelId " + std::to_string(levelId) +
                      " is outside the level list; using " + std::to_string(clamped));
    return clamped;
}

void GameController::LoadLevel(int levelId) {
    const GameController& controller = Instance();
    if (controller.AmountOfLevels() == 0) {
        Debug::LogError("GameController.LoadLevel.the level list is empty");
        return;
    }
    LoadLevel(*controller._levelDatabase.GetLevel(controller.ClampedLevelId(levelId, "LoadLevel")));
}

void GameController::LoadLevel(const Level& level) {
    // Shows the running number, not the level's place in the list, so a randomly drawn level still
    // counts upwards.
    GameCanvasBehavior::SetLevelNumber(CurrentLevelId());
    LevelController::LoadLevel(level);
}

void GameController::Play() {
    const int maxReached = MaxLevelReachedId();
    LoadLevel(maxReached);
    SetCurrentLevelId(maxReached);
    SetActualLevelId(maxReached);
    // LoadLevel showed the id that was current before this call, so the number is set again from
    // the new one.
    GameCanvasBehavior::SetLevelNumber(maxReached);
    GameCanvasBehavior::Show();
}

void GameController::FinishLevel() {
    GameCanvasBehavior::SetRaycasterEnabled(false);
    NextLevel();
}

void GameController::NextLevel() {
    GameController& controller = Instance();
    const int levels = controller.AmountOfLevels();
    // With 50 levels, winning id 48 makes 49 current and plays it. Winning 49 makes 50 current,
    // holds the highest reached id at 49 and draws the next level from 0 to 49.
    const int current = CurrentLevelId() + 1;
    SetCurrentLevelId(current);
    int next = current;
    if (current < levels) {
        if (MaxLevelReachedId() < current) {
            SetMaxLevelReachedId(current);
        }
    } else {
        SetMaxLevelReachedId(levels - 1);
        // With a single level there is no other level to draw: it is played again.
        const int previous = ActualLevelId();
        Engine::RandomSource& random = controller.GetWorld().Random();
        do {
            // The draw repeats until it differs from the level just played, so the same board
            // never comes twice running when there are others.
            next = random.Range(0, levels);
        } while (levels > 1 && next == previous);
    }
    SetActualLevelId(next);
    LoadLevel(next);
}

void GameController::LevelComplete() {
    const int levels = Instance().AmountOfLevels();
    const int reached = CurrentLevelId() + 1;
    // Uses the same limit as NextLevel but leaves the current id alone, so a later NextLevel still
    // advances by exactly one.
    if (reached >= levels) {
        SetMaxLevelReachedId(levels - 1);
    } else if (reached > MaxLevelReachedId()) {
        SetMaxLevelReachedId(reached);
    }
}

}  // namespace Varnex
