/*
 * Runs the in-game HUD: its fades and slides, level label, tool buttons and input switch. Static
 * methods reach the one registered instance, so they need it to exist. Awake connects the HUD to
 * board events, language changes and the board frame, after which the board can turn input on and
 * off and send coins to the counter. The tool handlers share UseTool, which decides between
 * opening the store, a free use and a paid one.
 */
#include "screens/hud/game_canvas_behavior.h"

#include <functional>
#include <string>

#include "framework/localisation/language_manager.h"
#include "game/board_events.h"
#include "game/board_frame.h"
#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/level_funnel.h"
#include "game/level_tally.h"
#include "game/onboarding.h"
#include "game/slots_controller.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/coin_counter.h"
#include "screens/hud/hud_layout.h"
#include "screens/pause/game_pause_canvas_behavior.h"
#include "screens/pause/setting_audio_button.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

constexpr float FadeSeconds = 0.4f;
constexpr float SlideSeconds = 0.4f;

const Engine::Vector2 SlotsPlace{0.0f, HudLayout::SlotsTop};
const Engine::Vector2 ButtonsStart{0.0f, -300.0f};
const Engine::Vector2 ButtonsEnd{0.0f, 0.0f};
// The button hangs from the right edge, so negative x points inwards; half the size is added
// because the position is that of its centre.
constexpr float PauseX = -HudLayout::PauseRight - HudLayout::PauseSize * 0.5f;
const Engine::Vector2 PauseStart{PauseX, 100.0f};
const Engine::Vector2 PauseEnd{PauseX, -HudLayout::PauseTop - HudLayout::PauseSize * 0.5f};
const Engine::Vector2 LabelStart{0.0f, 300.0f};
const Engine::Vector2 LabelEnd{0.0f, -HudLayout::LabelTop - HudLayout::LabelHeight * 0.5f};

// Sets the starting alpha at once, so no frame shows the old value, and returns the tween so that
// a caller can attach a completion step.
Engine::Tween FadeGroup(Engine::CanvasGroup& group, float from, float to) {
    group.SetAlpha(from);
    return Engine::Tween::To<float>(
        Engine::TweenTarget::Of(group), [&group] { return group.Alpha(); },
        [&group](const float& alpha) { group.SetAlpha(alpha); }, to, FadeSeconds);
}

// Jumps to the start place before easing to the end, so repeated calls begin from the same spot.
void Slide(Engine::RectTransform& rect, const Engine::Vector2& from, const Engine::Vector2& to) {
    rect.SetAnchoredPosition(from);
    Engine::Tween::To<Engine::Vector2>(
        Engine::TweenTarget::Of(static_cast<Engine::Transform&>(rect)),
        [&rect] { return rect.AnchoredPosition(); },
        [&rect](const Engine::Vector2& position) { rect.SetAnchoredPosition(position); }, to, SlideSeconds)
        .SetEase(Engine::Ease::SineOut);
}

// A tool press: with no use left the store opens for the tool and nothing is spent; otherwise the
// tool runs and one use is spent, unless the tool reports that it had nothing to do. The free use
// of a tool's lesson runs the tool and spends nothing.
void UseTool(HelpButtonBehavior& button, int owned, const std::function<void(int)>& store,
             const std::function<bool()>& run) {
    // Input goes off before anything else, so a second tap can't start another use. In this
    // function it comes back on just when the tool had nothing to do; the store and success paths
    // leave it off.
    GameCanvasBehavior::SetRaycasterEnabled(false);
    Engine::World& world = button.GetWorld();
    // A lesson's free use lets the tool run with a count of 0.
    if (owned <= 0 && !world.Service<Onboarding>().HasFreeUse(button.Type())) {
        StoreCanvasBehavior::Show(button);
        return;
    }
    if (!run()) {
        GameCanvasBehavior::SetRaycasterEnabled(true);
        return;
    }
    // Free uses are tallied as well, because this comes before the free-use exit.
    world.Service<LevelTally>().AddToolUse();
    if (world.Service<Onboarding>().TakeFreeUse(button.Type())) {
        return;
    }
    // The count was read before the tool ran: with 3 owned, 2 is stored and 2 is shown on the
    // button.
    store(owned - 1);
    button.Init(owned - 1);
    LevelFunnel::Of(button.GetWorld()).ToolUsed(button.Type());
}

}  // namespace

GameCanvasBehavior::GameCanvasBehavior(const Parts& parts) : _parts(parts) {}

void GameCanvasBehavior::Awake() {
    _boardInput = GetWorld().Service<BoardEvents>().inputEnabled.Subscribe(
        [](bool enabled) { SetRaycasterEnabled(enabled); });
    // Repeats the last index given to SetLevelNumber, which is why that index is kept.
    _languageChanged = OrventFramework::LanguageManager::Instance().ChangeLanguageAction.Subscribe(
        [this] { SetLevelNumber(_levelIndex); });
    // The source refers to this HUD's canvas, so OnDestroy has to withdraw it before the canvas
    // can be left dangling.
    GetWorld().Service<BoardFrame>().SetSource(
        [&canvas = _parts.gameCanvas] { return HudLayout::BoardFrameOn(canvas); });
    // The event carries a position in the 3D world, hence the main camera to map it onto the HUD.
    _tripleCleared = GetWorld().Service<BoardEvents>().tripleCleared.Subscribe(
        [this](const Engine::Vector3& position, int coins) {
            _parts.coinCounter.FlyInFromWorld(CameraBehavior::MainCamera(), position, coins);
        });
}

void GameCanvasBehavior::OnDestroy() {
    GetWorld().Service<BoardFrame>().SetSource(nullptr);
}

HelpButtonBehavior& GameCanvasBehavior::ToolButton(HelpButtonType type) {
    Parts& parts = Instance()._parts;
    switch (type) {
        case HelpButtonType::Revert:
            return parts.revertButton;
        case HelpButtonType::Tip:
            return parts.tipButton;
        case HelpButtonType::Shuffle:
            return parts.shuffleButton;
    }
    // Reached by a value outside the three enumerators.
    return parts.tipButton;
}

bool GameCanvasBehavior::RaycasterEnabled() {
    return Instance()._parts.raycaster.Enabled();
}

// A request to enable is dropped, not remembered, while a level exists that takes no input;
// someone has to ask again later. Without a level controller the request stands as given.
// Disabling works in either case.
void GameCanvasBehavior::SetRaycasterEnabled(bool enabled) {
    const bool boardTakesInput = !LevelController::HasInstance() || LevelController::TakesInput();
    Instance()._parts.raycaster.SetEnabled(enabled && boardTakesInput);
}

void GameCanvasBehavior::SetLevelNumber(int levelIndex) {
    GameCanvasBehavior& hud = Instance();
    hud._levelIndex = levelIndex;
    hud._parts.levelNumber.SetText(OrventFramework::LanguageManager::Instance().GetText("game_level") +
                                   std::to_string(levelIndex + 1));
}

// Both canvases are enabled before the fades start, or nothing would be seen. Input is left as it
// was, so showing the HUD does not by itself let taps through.
void GameCanvasBehavior::Show() {
    Parts& parts = Instance()._parts;
    parts.gameCanvas.SetEnabled(true);
    parts.slotsCanvas.SetEnabled(true);
    FadeGroup(parts.gameCanvasGroup, 0.0f, 1.0f);
    FadeGroup(parts.slotsCanvasGroup, 0.0f, 1.0f);
    parts.slotsTransform.SetAnchoredPosition(SlotsPlace);
    Slide(parts.buttonsTransform, ButtonsStart, ButtonsEnd);
    Slide(parts.pauseButton, PauseStart, PauseEnd);
    Slide(LevelNumberTransform(), LabelStart, LabelEnd);
    InitButtons();
    parts.coinCounter.Show(GameController::Coins());
}

// The two fades last equally long, so the completion of the second can switch off the game canvas
// without cutting the first short. Input stops at once, not after the fade.
void GameCanvasBehavior::Hide() {
    Parts& parts = Instance()._parts;
    FadeGroup(parts.gameCanvasGroup, 1.0f, 0.0f);
    Engine::Canvas& gameCanvas = parts.gameCanvas;
    FadeGroup(parts.slotsCanvasGroup, 1.0f, 0.0f).OnComplete([&gameCanvas] { gameCanvas.SetEnabled(false); });
    SetRaycasterEnabled(false);
}

void GameCanvasBehavior::InitButtons() {
    Parts& parts = Instance()._parts;
    parts.tipButton.Init(GameController::TipsAmount());
    parts.revertButton.Init(GameController::RevertAmount());
    parts.shuffleButton.Init(GameController::ShuffleAmount());
}

// Reports success without a check, so a tip press that gets this far costs a use.
void GameCanvasBehavior::TipButton() {
    UseTool(Instance()._parts.tipButton, GameController::TipsAmount(), GameController::SetTipsAmount, [] {
        LevelController::RemoveAsTip();
        return true;
    });
}

// The result of the revert decides the cost: false leaves the count alone and turns input back on.
void GameCanvasBehavior::RevertButton() {
    UseTool(Instance()._parts.revertButton, GameController::RevertAmount(), GameController::SetRevertAmount,
            [] { return SlotsController::Revert(); });
}

void GameCanvasBehavior::ShuffleButton() {
    UseTool(Instance()._parts.shuffleButton, GameController::ShuffleAmount(),
            GameController::SetShuffleAmount, [] {
                LevelController::Shuffle();
                return true;
            });
}

// The audio toggles are looked up on the first pause and the list is reused; an empty result is
// searched for again on the next one. Their states are refreshed at each pause.
void GameCanvasBehavior::PauseButon() {
    SetRaycasterEnabled(false);
    GamePauseCanvasBehavior::Show();
    GameCanvasBehavior& hud = Instance();
    if (hud._gettingAudioButtons.empty()) {
        GetSettingAudioButton();
    }
    for (SettingAudioButton* toggle : hud._gettingAudioButtons) {
        toggle->InitButtonsState();
    }
}

void GameCanvasBehavior::GetSettingAudioButton() {
    GameCanvasBehavior& hud = Instance();
    hud._gettingAudioButtons = hud.GetWorld().FindComponents<SettingAudioButton>(true);
}

}  // namespace Varnex
