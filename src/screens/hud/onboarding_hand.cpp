/*
 * Runs the lessons as a small state machine. The level-loaded event clears whatever was showing
 * and may set the state to wait. Update then watches the board, places the hand once there is
 * something to point at, and moves on at a press. The show methods all go through one helper that
 * stores a fixed screen point, from which Update works out the hand's bobbing position frame by
 * frame. Whether a tool is set decides which of the two lessons the wait leads to.
 */
#include "screens/hud/onboarding_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/onboarding.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"
#include "screens/hud/game_canvas_behavior.h"

namespace Varnex {
namespace {

// The fingertip of the hand picture sits this far above its centre, in canvas units.
constexpr float FingertipOffset = 70.0f;

}  // namespace

OnboardingHand::OnboardingHand(const Parts& parts)
    : _canvas(Engine::RefTo(parts.canvas)),
      _hand(Engine::RefTo(parts.hand)),
      _tileCaption(Engine::RefTo(parts.tileCaption)),
      _barCaption(Engine::RefTo(parts.barCaption)),
      _bar(Engine::RefTo(parts.bar)) {
    // The captions arrive as pointers and are dereferenced here, so every entry must be non-null.
    for (std::size_t index = 0; index < _toolCaptions.size(); ++index) {
        _toolCaptions[index] = Engine::RefTo(*parts.toolCaptions[index]);
    }
}

void OnboardingHand::Awake() {
    _levelLoaded =
        GetWorld().Service<BoardEvents>().levelLoaded.Subscribe([this](int levelId) { Offer(levelId); });
}

void OnboardingHand::Offer(int levelId) {
    auto& onboarding = GetWorld().Service<Onboarding>();
    // The last level's lesson is ended and its hand hidden before a new one can begin, so a lesson
    // left halfway does not carry over. This also has to precede setting _tool below, since Close
    // clears it.
    onboarding.EndLevel();
    Close();
    if (levelId == Onboarding::FirstLevelId) {
        if (onboarding.Begin(Onboarding::FirstLevel)) {
            _step = Step::WaitingForBoard;
        }
    } else if (onboarding.BeginToolLesson(levelId)) {
        _tool = Onboarding::ToolTaughtOn(levelId);
        _step = Step::WaitingForBoard;
    }
}

void OnboardingHand::Update() {
    switch (_step) {
        case Step::Hidden:
            return;
        case Step::WaitingForBoard:
            // Pointing needs a tile's position, so the lesson holds here while the level is being
            // built or its board is still empty. Presses during the wait are not looked at.
            if (!LevelController::IsBuilding() && !LevelController::Model().Board().empty()) {
                if (_tool) {
                    ShowOnTool();
                } else {
                    ShowOnTile();
                }
            }
            return;
        case Step::Tile:
        case Step::Bar:
        case Step::Tool:
            break;
    }
    // A press on the tile step leads to the bar step; on the bar or tool step it ends the lesson.
    // Several presses in one frame count as one.
    if (Tapped()) {
        if (_step == Step::Tile) {
            ShowOnBar();
        } else {
            Close();
        }
        return;
    }
    _seconds += GetWorld().Time().deltaTime;
    // The sine takes BobSeconds for half a cycle, so a full bob lasts 1 second: +24 at 0.25 s, -24
    // at 0.75 s. With FingertipOffset the hand's centre moves between 46 and 94 canvas units from
    // its point.
    const float bob = BobPixels * std::sin(_seconds * std::numbers::pi_v<float> / BobSeconds);
    // Pointing down, the hand hangs above its point; pointing up, it stands below it.
    const float side = _pointsDown ? 1.0f : -1.0f;
    const Engine::Vector2 offset(0.0f, side * (FingertipOffset + bob) * _canvas->ScaleFactor());
    _hand->GetTransform().SetPosition(_canvas->ScreenToWorldPoint(_anchor + offset));
}

bool OnboardingHand::Tapped() const {
    const auto& events = GetWorld().GetInput().PointerEvents();
    return std::any_of(events.begin(), events.end(), [](const Engine::PointerEvent& event) {
        return event.kind == Engine::PointerEvent::Kind::Press;
    });
}

void OnboardingHand::ShowOnTile() {
    const std::vector<MatchableObjectBehavior*> tiles = LevelController::MatchableObjects();
    const auto free = std::find_if(tiles.begin(), tiles.end(),
                                   [](const MatchableObjectBehavior* tile) { return tile->IsActive(); });
    // With no active tile the lesson closes, and it is not tried again before the next Offer.
    if (free == tiles.end()) {
        Close();
        return;
    }
    // Tiles are projected with the main camera, while the bar and tool points go through the
    // canvas; both end up as screen pixels. The point is taken once, so the hand does not follow a
    // tile that moves.
    const Engine::Vector3 screen =
        CameraBehavior::MainCamera().WorldToScreenPoint((*free)->GetTransform().Position());
    PointAt({screen.x, screen.y}, *_tileCaption, false);
    _step = Step::Tile;
}

void OnboardingHand::ShowOnBar() {
    _tileCaption->SetActive(false);
    PointAt(_canvas->WorldToScreenPoint(_bar->GetTransform().Position()), *_barCaption, false);
    _step = Step::Bar;
}

void OnboardingHand::ShowOnTool() {
    // Needs _tool to be set, which Update checks before calling. The tool's enum value is also the
    // index of its caption.
    const Engine::Vector3 button = GameCanvasBehavior::ToolButton(*_tool).GetTransform().Position();
    // From above: below the tool buttons is the banner advert's strip.
    PointAt(_canvas->WorldToScreenPoint(button), *_toolCaptions[static_cast<std::size_t>(*_tool)], true);
    _step = Step::Tool;
}

void OnboardingHand::PointAt(const Engine::Vector2& screenPoint, Engine::GameObject& caption, bool down) {
    _anchor = screenPoint;
    _pointsDown = down;
    _hand->GetTransform().SetLocalRotation(Engine::QuaternionFromEuler({0.0f, 0.0f, down ? 180.0f : 0.0f}));
    _seconds = 0.0f;
    _hand->SetActive(true);
    caption.SetActive(true);
}

void OnboardingHand::Close() {
    _hand->SetActive(false);
    _tileCaption->SetActive(false);
    _barCaption->SetActive(false);
    for (auto& caption : _toolCaptions) {
        caption->SetActive(false);
    }
    _tool.reset();
    _step = Step::Hidden;
}

}  // namespace Varnex
