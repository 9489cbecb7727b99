#include "screens/loading/loading.h"

#include <string>

#include "framework/dialogs/dialog_manager.h"
#include "game/progress_archive.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/vocabulary/sdk_config.h"

namespace Varnex {

Loading::Loading(Engine::Image& image, Engine::Text& text, int gameSceneIndex)
    : loadingImage(&image), loadingText(&text), _gameSceneIndex(gameSceneIndex) {}

void Loading::Awake() {
    // The game always runs on the device adapter, never on the editor simulation.
    OrventSDK::SDKConfig::Get().AddEditorComponent = false;
}

void Loading::Start() {
    ProgressArchive::Install(GetWorld());
    OrventSDK::OVSDKManager::Instance().Init();
    OrventSDK::OVSDKManager::Instance().ShowBanner({0.0f, 0.0f, 0.0f, 0.0f});
    StartRoutine(LoadGameScene());
}

bool Loading::StartUpDialogOpen() {
    const auto* dialogs = GetWorld().FindService<OrventFramework::DialogManager>();
    return dialogs != nullptr && dialogs->HasDialog();
}

Engine::Routine Loading::LoadGameScene() {
    const Engine::SceneManager::Operation loading = GetWorld().Scenes().LoadSceneAsync(_gameSceneIndex);
    loading->SetAllowSceneActivation(false);
    co_await Engine::NextFrame();
    while (true) {
        loadingImage->SetFillAmount(loadingImage->FillAmount() + GetWorld().Time().deltaTime);
        loadingText->SetText(std::to_string(static_cast<int>(loadingImage->FillAmount() * 100.0f)) + "%");
        if (loadingImage->FillAmount() >= FullAt) {
            break;
        }
        co_await Engine::NextFrame();
    }
    loadingText->SetText("100%");
    co_await Engine::WaitSeconds(HoldAtFullSeconds);
    // A new player answers the privacy and age dialogs of the start-up before the menu and its
    // daily reward come up behind them.
    while (StartUpDialogOpen()) {
        co_await Engine::NextFrame();
    }
    loading->SetAllowSceneActivation(true);
}

}  // namespace Varnex
