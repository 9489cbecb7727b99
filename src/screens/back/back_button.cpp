#include "screens/back/back_button.h"

#include <array>
#include <functional>

#include "framework/alerts/alert_manager.h"
#include "framework/alerts/alert_ok.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/pause/game_pause_canvas_behavior.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

using OrventFramework::Dialog;

struct ScreenBack {
    const char* canvas;
    // Null: the screen waits for the player's own choice.
    std::function<void()> back;
};

void AskToQuit() {
    Engine::World& world = Engine::World::Current();
    OrventFramework::AlertManager::Instance().AlertOkAndCancel(
        OrventFramework::LanguageManager::Instance().GetText("quit_question"), [&world] { world.Quit(); },
        nullptr);
}

// Topmost first: the first screen that is up takes the press.
const std::array<ScreenBack, 8>& Screens() {
    static const std::array<ScreenBack, 8> screens{{
        {"Store Canvas", [] { StoreCanvasBehavior::Instance().CloseButton(); }},
        {"Pause Canvas", [] { GamePauseCanvasBehavior::Instance().CloseButton(); }},
        {"Level Complete Canvas", nullptr},
        {"Level Failed Canvas", nullptr},
        {"Daily Reward Canvas", [] { DailyRewardController::Instance().CloseButton(); }},
        {"Level Selection Canvas", [] { LevelSelectionBehavior::Instance().BackButton(); }},
        {"Main Menu Canvas", AskToQuit},
        {"Game Canvas", [] { GameCanvasBehavior::PauseButon(); }},
    }};
    return screens;
}

bool IsUp(const Engine::Canvas& canvas) {
    return canvas.GetGameObject().ActiveInHierarchy() && canvas.Enabled();
}

// A screen takes presses only once it has finished animating in, and no more while it leaves.
bool IsSettled(const Engine::Canvas& canvas) {
    const auto* raycaster = canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    return raycaster != nullptr && raycaster->Enabled();
}

// Dialogs draw by their canvas's sorting order, then in the order they were added under it.
bool DrawsAbove(const Dialog& a, const Dialog& b) {
    const auto* canvasA = a.GetGameObject().GetComponentInParent<Engine::Canvas>();
    const auto* canvasB = b.GetGameObject().GetComponentInParent<Engine::Canvas>();
    const int orderA = canvasA != nullptr ? canvasA->EffectiveSortingOrder() : 0;
    const int orderB = canvasB != nullptr ? canvasB->EffectiveSortingOrder() : 0;
    if (orderA != orderB) {
        return orderA > orderB;
    }
    return a.GetTransform().SiblingIndex() > b.GetTransform().SiblingIndex();
}

}  // namespace

void BackButton::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Engine::KeyCode::Escape) || input.GetKeyDown(Engine::KeyCode::Back)) {
        Press();
    }
}

void BackButton::Press() {
    // An advert card over the game takes Back itself, as an advert's screen does on a phone.
    if (!GetWorld().FindComponents<Hosts::AdvertCard>().empty()) {
        return;
    }
    if (Dialog* dialog = TopDialog()) {
        Dismiss(*dialog);
        return;
    }
    if (!PressScreen()) {
        OrventFramework::Utility::Debug::Log("BackButton.Press = nothing on screen takes Back now");
    }
}

Dialog* BackButton::TopDialog() {
    auto* manager = Engine::World::Current().FindService<OrventFramework::DialogManager>();
    if (manager == nullptr) {
        return nullptr;
    }
    Dialog* top = nullptr;
    for (const auto& [path, dialog] : manager->Dialogs()) {
        if (dialog && !dialog->IsClosing() && (top == nullptr || DrawsAbove(*dialog, *top))) {
            top = dialog.Get();
        }
    }
    return top;
}

// As its own way out would: its close button, a message box's Cancel, or the OK of a box that has
// nothing else. A dialog that offers only choices (a consent) keeps waiting for one.
void BackButton::Dismiss(Dialog& dialog) {
    if (auto* box = dynamic_cast<OrventFramework::AlertOK*>(&dialog)) {
        const Engine::Button* cancel = box->CancelBtn();
        if (cancel != nullptr && cancel->GetGameObject().ActiveInHierarchy()) {
            box->OnCancelBtnClick();
        } else {
            box->OnOkBtnClick();
        }
        return;
    }
    if (const Engine::Button* close = dialog.CloseButton();
        close != nullptr && close->GetGameObject().ActiveInHierarchy()) {
        dialog.Close(true);
    }
}

bool BackButton::PressScreen() {
    for (const ScreenBack& screen : Screens()) {
        const Engine::GameObject* object = GetWorld().Find(screen.canvas);
        const auto* canvas = object != nullptr ? object->GetComponent<Engine::Canvas>() : nullptr;
        if (canvas == nullptr || !IsUp(*canvas)) {
            continue;
        }
        if (!IsSettled(*canvas)) {
            return true;
        }
        if (screen.back) {
            screen.back();
        }
        return true;
    }
    return false;
}

}  // namespace Varnex
