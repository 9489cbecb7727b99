#include "app/bot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/ui_touch_handler.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"
#include "sdk/facade/ov.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace Varnex {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// A level that is neither won nor lost after this much game time is given up as stuck.
constexpr double LevelTimeLimit = 900.0;
// Frames to wait for a scene, a screen or an advert's answer before the level is stuck.
constexpr int PatienceFrames = 60 * 30;
constexpr int TileLayerMask = 1 << 8;
constexpr float TapRayLength = 20.0f;
constexpr const char* PlayButtonName = "Play Button";
constexpr const char* DailyCanvasName = "Daily Reward Canvas";
// Where the result screens' buttons the bot presses sit below their canvases.
constexpr const char* NextButtonPath = "Back/Panel/Next Button";
constexpr const char* HomeButtonPath = "Back/Panel/Held Back/Home Button";
constexpr const char* ExtraChanceButtonPath = "Back/Panel/Extra Chance Button";
// The close button of the stand-in shell's advert card, below the card's canvas.
constexpr const char* AdvertCloseButtonPath = "Card/CloseBtn";
// A lost level goes on after a rewarded advert at most this often, so a level the bot cannot win
// still ends.
constexpr int MaxExtraChances = 3;
// Presses of a result screen's button before the bot gives up on it.
constexpr int MaxButtonPresses = 10;

}  // namespace

bool Bot::Step() {
    CloseWatchedAdverts();
    _stopped = _stopped || !_step(FrameSeconds, _inPlay);
    return !_stopped;
}

bool Bot::Advance(float seconds) {
    const int frames = Engine::World::StepsFor(seconds, FrameSeconds);
    for (int frame = 0; frame < frames; ++frame) {
        if (!Step()) {
            return false;
        }
    }
    return true;
}

bool Bot::WaitFor(const std::function<bool()>& condition, const char* what) {
    for (int frame = 0; frame < PatienceFrames; ++frame) {
        if (condition()) {
            return true;
        }
        if (!Step()) {
            return false;
        }
    }
    if (condition()) {
        return true;
    }
    Stuck(what);
    return false;
}

void Bot::Stuck(const std::string& what) {
    if (!_stuckOn) {
        _stuckOn = what;
    }
}

bool Bot::WaitForScene() {
    if (!WaitFor([] { return GameController::HasInstance(); }, "the game scene")) {
        return false;
    }
    // Today's reward opens over the menu by itself once the menu is up; it is closed as a player
    // would, and the menu it brings back is left by the first level's start.
    Advance(1.0f);
    const Engine::GameObject* daily = _world.Find(DailyCanvasName);
    if (daily != nullptr && daily->GetComponent<Engine::Canvas>()->Enabled()) {
        DailyRewardController::Hide();
        Advance(1.0f);
    }
    return true;
}

void Bot::StartLevel(int level) {
    GameController::SetCurrentLevelId(level);
    GameController::SetActualLevelId(level);
    // A player starts from the menu, whose Play button plays the highest level reached; other levels
    // are opened directly, as the level selection would.
    if (level == GameController::MaxLevelReachedId() && MainMenuBehavior::HasInstance() &&
        MainMenuBehavior::Instance().IsIdle()) {
        if (Engine::GameObject* play = _world.Find(PlayButtonName)) {
            PressButton(play->GetTransform(), *play->GetComponentInParent<Engine::Canvas>());
            Advance(MainMenuBehavior::PlayDelay + FrameSeconds);
            return;
        }
    }
    if (MainMenuBehavior::HasInstance()) {
        MainMenuBehavior::Hide(false);
    }
    GameController::LoadLevel(level);
    GameCanvasBehavior::SetLevelNumber(GameController::CurrentLevelId());
    GameCanvasBehavior::Show();
}

LevelResult Bot::Play(int level, bool first, bool moveOn) {
    LevelResult result;
    result.level = level;
    _stuckOn.reset();
    if (first) {
        StartLevel(level);
    }
    _planner.Reset();
    _lastWasTap = false;
    _shuffledSinceTap = false;
    const double start = _world.Time().time;
    // The previous level's screens must be gone, or the bot would read their outcome as this level's.
    WaitFor(
        [] {
            return !LevelCompleteCanvasBehavior::Instance().IsShown() &&
                   !LevelFailedCanvasBehavior::Instance().IsShown() && !LevelController::IsBuilding() &&
                   GameCanvasBehavior::RaycasterEnabled();
        },
        "the level's board to take taps");
    Outcome outcome = Outcome::Playing;
    while (!_stuckOn && ((outcome = Watch()) == Outcome::Playing ||
                         (outcome == Outcome::Lost && TakeExtraChance(result)))) {
        if (_world.Time().time - start > LevelTimeLimit) {
            Stuck("the level to end within " + std::to_string(static_cast<int>(LevelTimeLimit)) +
                  " game seconds");
            break;
        }
        if (Ready()) {
            _inPlay = true;
            Act(result);
        }
        if (!Step()) {
            break;
        }
    }
    _inPlay = false;
    if (!_stuckOn && outcome != Outcome::Playing && result.taps == 0) {
        Stuck("a tap of its own before the level ended");
    }
    result.stopped = _stopped;
    result.gameSeconds = _world.Time().time - start;
    if (!_stopped && !_stuckOn) {
        LeaveLevel(outcome, moveOn);
        if (moveOn && outcome != Outcome::Won && !_stuckOn) {
            StartLevel(level + 1);
        }
    }
    result.stuckOn = _stuckOn.value_or("");
    result.won = outcome == Outcome::Won && !result.Stuck();
    return result;
}

Bot::Outcome Bot::Watch() const {
    if (LevelCompleteCanvasBehavior::Instance().IsShown()) {
        return Outcome::Won;
    }
    if (LevelFailedCanvasBehavior::Instance().IsShown()) {
        return Outcome::Lost;
    }
    return Outcome::Playing;
}

bool Bot::Ready() const {
    if (!GameCanvasBehavior::RaycasterEnabled() || AdvertUp()) {
        return false;
    }
    return !LevelController::Model().AnyInFlight();
}

std::vector<Bot::Candidate> Bot::Candidates() const {
    const Engine::Camera& camera = CameraBehavior::MainCamera();
    auto& physics = _world.Service<Engine::Physics>();
    std::vector<Candidate> candidates;
    for (const BoardModel::TileId id : LevelController::Model().Board()) {
        const MatchableObjectBehavior* tile = LevelController::ViewOf(id);
        if (!tile->IsActive()) {
            continue;
        }
        const Engine::Vector3 screen = camera.WorldToScreenPoint(tile->GetTransform().Position());
        const Engine::Vector2 point(screen.x, screen.y);
        Engine::RaycastHit hit;
        const bool hits =
            physics.Raycast(camera.ScreenPointToRay(point), TapRayLength, TileLayerMask, hit) &&
            hit.collider->GetGameObject().GetComponentInParent<MatchableObjectBehavior>() == tile;
        if (hits) {
            candidates.push_back({id, point});
        }
    }
    return candidates;
}

bool Bot::Tappable(const Candidate& candidate) const {
    // A tile under a HUD control cannot be tapped.
    const Engine::GameObject* topmost =
        _world.Service<Engine::EventSystem>().RaycastTopmost(candidate.screenPoint);
    return topmost != nullptr && topmost->GetComponent<UITouchHandler>() != nullptr;
}

void Bot::TapCandidate(const Candidate& candidate, LevelResult& result) {
    Tap(candidate.screenPoint);
    ++result.taps;
    _planner.Tapped();
    _lastWasTap = true;
    _shuffledSinceTap = false;
}

void Bot::Act(LevelResult& result) {
    const std::vector<Candidate> candidates = Candidates();
    const auto candidateOf = [&candidates](BoardModel::TileId tile) -> const Candidate* {
        const auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [tile](const Candidate& candidate) { return candidate.tile == tile; });
        return found != candidates.end() ? &*found : nullptr;
    };
    const BoardModel& board = LevelController::Model();
    const auto canTap = [this, &candidateOf](BoardModel::TileId tile) {
        const Candidate* candidate = candidateOf(tile);
        return candidate != nullptr && Tappable(*candidate);
    };
    if (const auto planned =
            _planner.Planned(board, canTap, result.taps + result.Tools() + result.extraChances)) {
        TapCandidate(*candidateOf(*planned), result);
        return;
    }
    std::vector<BoardModel::TileId> tiles;
    for (const Candidate& candidate : candidates) {
        tiles.push_back(candidate.tile);
    }
    for (const BotPlanner::Choice& choice : _planner.Ranked(board, tiles)) {
        const Candidate& candidate = *candidateOf(choice.tile);
        if (!Tappable(candidate)) {
            continue;
        }
        // Tools are for a bar with no safe pick.
        if (!choice.safe && UseTool(result)) {
            return;
        }
        TapCandidate(candidate, result);
        return;
    }
    // With nothing tappable the board is still settling.
}

bool Bot::UseTool(LevelResult& result) {
    const Engine::Canvas& canvas = GameCanvasBehavior::GameCanvas();
    if (GameController::TipsAmount() > 0) {
        PressButton(GameCanvasBehavior::ToolButton(HelpButtonType::Tip).GetTransform(), canvas);
        ++result.tips;
    } else if (GameController::ShuffleAmount() > 0 && !_shuffledSinceTap) {
        PressButton(GameCanvasBehavior::ToolButton(HelpButtonType::Shuffle).GetTransform(), canvas);
        ++result.shuffles;
        _shuffledSinceTap = true;
    } else if (const std::vector<BoardModel::TileId>& bar = LevelController::Model().Bar();
               GameController::RevertAmount() > 0 && _lastWasTap && !bar.empty()) {
        // Sent back, the last tile's kind is left alone for the next pick.
        _planner.HoldBack(LevelController::Model().Tile(bar.back()).kind);
        PressButton(GameCanvasBehavior::ToolButton(HelpButtonType::Revert).GetTransform(), canvas);
        ++result.reverts;
    } else {
        return false;
    }
    _lastWasTap = false;
    // The press reaches the button in the next frame, which also switches the board's input off.
    Step();
    return true;
}

bool Bot::TakeExtraChance(LevelResult& result) {
    if (result.extraChances >= MaxExtraChances) {
        return false;
    }
    const ResultCanvasBehavior::Parts& parts = LevelFailedCanvasBehavior::Instance().GetParts();
    if (!WaitFor([&parts] { return parts.raycaster.Enabled(); }, "the failed screen to take presses")) {
        return false;
    }
    // The advert the press asks for is watched to its end.
    PressUntilTaken(*parts.canvas.GetTransform().Find(ExtraChanceButtonPath), parts.canvas,
                    [this, &parts] { return !parts.raycaster.Enabled() || RewardInFlight(); });
    if (!WaitFor([this, &parts] { return !parts.raycaster.Enabled() || (!AdvertUp() && !RewardInFlight()); },
                 "the extra chance advert's answer")) {
        return false;
    }
    // An advert that paid out closes the screen; one that did not (no SDK, a failed advert) leaves
    // it up, and the level is lost.
    if (parts.raycaster.Enabled()) {
        return false;
    }
    ++result.extraChances;
    return WaitFor(
        [] {
            return !LevelFailedCanvasBehavior::Instance().IsShown() && GameCanvasBehavior::RaycasterEnabled();
        },
        "the board to take taps after the extra chance");
}

void Bot::LeaveLevel(Outcome outcome, bool moveOn) {
    if (outcome == Outcome::Playing) {
        LevelController::DisposeLevelQuickly();
        return;
    }
    ResultCanvasBehavior& screen =
        outcome == Outcome::Won ? static_cast<ResultCanvasBehavior&>(LevelCompleteCanvasBehavior::Instance())
                                : static_cast<ResultCanvasBehavior&>(LevelFailedCanvasBehavior::Instance());
    const ResultCanvasBehavior::Parts& parts = screen.GetParts();
    if (!WaitFor([&parts] { return parts.raycaster.Enabled() && parts.heldBackGroup.ActiveSelf(); },
                 "the result screen to take presses") ||
        !moveOn) {
        return;
    }
    Engine::Transform* button =
        parts.canvas.GetTransform().Find(outcome == Outcome::Won ? NextButtonPath : HomeButtonPath);
    // The screen stops taking presses once one has reached it.
    if (!PressUntilTaken(*button, parts.canvas, [&parts] { return !parts.raycaster.Enabled(); })) {
        Stuck(outcome == Outcome::Won ? "the complete screen to take the press of Next"
                                      : "the failed screen to take the press of Home");
        return;
    }
    if (outcome == Outcome::Won) {
        // Next builds the following level, whose start waits for its board.
        WaitFor([] { return !LevelCompleteCanvasBehavior::Instance().IsShown(); },
                "the complete screen to close after Next");
    } else {
        // Home clears the board; the next level starts once it is gone.
        if (WaitFor(
                [] {
                    return LevelController::Model().Board().empty() && LevelController::Model().Bar().empty();
                },
                "the board to clear after Home")) {
            Advance(1.0f);
        }
    }
}

std::vector<Hosts::AdvertCard*> Bot::AdvertCards() const {
    // Each card is a canvas of its own at the root, so the roots are all there is to look at.
    std::vector<Hosts::AdvertCard*> cards;
    for (Engine::GameObject* root : _world.RootObjects()) {
        if (auto* card = root->GetComponent<Hosts::AdvertCard>()) {
            cards.push_back(card);
        }
    }
    return cards;
}

bool Bot::AdvertUp() const {
    return !AdvertCards().empty();
}

void Bot::CloseWatchedAdverts() {
    for (Hosts::AdvertCard* card : AdvertCards()) {
        // A player sits through a rewarded card until its reward is earned.
        if (card->Watched()) {
            PressButton(*card->GetTransform().Find(AdvertCloseButtonPath),
                        *card->GetGameObject().GetComponent<Engine::Canvas>());
        }
    }
}

bool Bot::PressUntilTaken(Engine::Transform& button, const Engine::Canvas& canvas,
                          const std::function<bool()>& taken) {
    // The screen's advert may come up over it at any frame and take the press; it is closed as a
    // player closes it and the button pressed again.
    for (int press = 0; press < MaxButtonPresses && !taken() && !_stopped; ++press) {
        PressButton(button, canvas);
        Step();
    }
    return taken();
}

bool Bot::RewardInFlight() const {
    const OrventSDK::OVSDKBase* adapter = OrventSDK::OV::API().GetSDK();
    return adapter != nullptr && adapter->IsRewardInFlight();
}

void Bot::Tap(const Engine::Vector2& screenPoint) {
    Engine::Input& input = _world.GetInput();
    input.PushPointer({Engine::PointerEvent::Kind::Press, 0, screenPoint});
    input.PushPointer({Engine::PointerEvent::Kind::Release, 0, screenPoint});
}

void Bot::PressButton(Engine::Transform& button, const Engine::Canvas& canvas) {
    Tap(canvas.WorldToScreenPoint(button.Position()));
}

}  // namespace Varnex
