/*
 * Starts the game in English and in Chinese on an empty data folder, opens its screens, dialogs,
 * message boxes and shell cards, and looks for texts in the script of the other language. Mixed
 * collects such texts with the names of their objects, and HasOtherScript judges each one: Han
 * characters count against English, Latin letters against Chinese. OpenEverything needs the main
 * menu, so both tests first tick the world until the menu is idle. The second test then switches
 * the language with the screens still open and repeats the check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_scene.h"
#include "framework/alerts/alert_manager.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/localisation/language_manager.h"
#include "game/game_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/loading/loading_scene.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/pause/game_pause_canvas_behavior.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"
#include "screens/store/store_canvas_behavior.h"
#include "sdk/compliance/compliance_paths.h"

namespace Varnex {
namespace {

using OrventFramework::SystemLanguage;

// Names are the same in every language.
const std::vector<std::string> Names{"Varnex Tiles", "Varnex"};

// The first and last ranges are CJK punctuation and full-width forms, so a full-width comma
// (U+FF0C) left behind in an English sentence is found too.
bool IsHan(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The input is taken to be well-formed UTF-8; the result has one element for each code point, so
// IsHan can compare whole characters.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the length: 0xE4 shifted right by 4 is 0xE, so three
        // bytes. What fits none of the first three patterns is read as four.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // The mask strips the length bits. For the bytes E4 B8 AD the length is 3 and the mask
        // 0x0F, which leaves 4; two rounds of six more bits make it 0x138 and then 0x4E2D.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        // The size check keeps a sequence cut off at the end of the text from being read past it.
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Whether `text` holds a character of the script the other language writes in.
bool HasOtherScript(std::string text, SystemLanguage language) {
    // The names need no removal here, since they are written in Latin letters and only Han
    // characters count.
    if (language == SystemLanguage::English) {
        for (const char32_t c : Decode(text)) {
            if (IsHan(c)) {
                return true;
            }
        }
        return false;
    }
    // The order of Names matters: with the shorter name first, "Varnex Tiles" would shrink to "
    // Tiles" and its letters would be reported. The text was passed by value, so erasing from it
    // leaves the caller's string alone.
    for (const std::string& name : Names) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.erase(at, name.size());
        }
    }
    // Digits, spaces and signs belong to both languages, so only the letters A to Z count.
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            return true;
        }
    }
    return false;
}

// The game as it starts on a fresh data folder in one language, with every screen, dialog, message
// box, toast and shell card it can show opened in turn.
class OneLanguageTest : public testing::TestWithParam<SystemLanguage> {
  protected:
    void SetUp() override {
        // The language's number is part of the name, so the English and the Chinese runs do not
        // share a folder.
        _dataDirectory = std::filesystem::temp_directory_path() /
                         ("varnex-language-" + std::to_string(static_cast<int>(GetParam())));
        std::filesystem::remove_all(_dataDirectory);
        // Set before the world is made, and the emptied folder holds no earlier choice of language
        // that could stand against it.
        OrventFramework::LanguageManager::SetDeviceLanguage(GetParam());
        world = std::make_unique<Engine::World>(
            Engine::WorldOptions{.dataDirectory = _dataDirectory, .assetDirectory = VARNEX_ASSET_DIR});
        Hosts::DesktopShellOptions shell;
        shell.settingsFile = world->GetResources().AssetDirectory() / "hosts/android_shell.json";
        // The shell has a language setting apart from the game's. Both are set alike, so the cards
        // can be checked along with the screens.
        shell.language = GetParam() == SystemLanguage::ChineseSimplified ? "zh" : "en";
        world->Service<Hosts::AndroidBridge>().SetShell(
            std::make_unique<Hosts::DesktopAndroidShell>(*world, std::move(shell)));
        RegisterLoadingScene(*world, 0, 1);
        ASSERT_TRUE(RegisterGameScene(*world, 1));
        world->Scenes().LoadScene(0);
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(_dataDirectory);
    }

    // Every text on an active object that mixes in the other language's script.
    std::vector<std::string> Mixed(SystemLanguage language) const {
        // The texts are gathered instead of stopping at the first, so one failure lists them
        // together with the objects to look for.
        std::vector<std::string> mixed;
        for (const Engine::Text* text : world->FindComponents<Engine::Text>()) {
            if (HasOtherScript(text->GetText(), language)) {
                mixed.push_back(text->GetGameObject().Name() + ": " + text->GetText());
            }
        }
        return mixed;
    }

    void Advance(float seconds) { world->AdvanceSeconds(seconds); }

    void OpenEverything() {
        // A failed ASSERT leaves only this method; the calling test carries on.
        ASSERT_TRUE(MainMenuBehavior::HasInstance());
        LevelSelectionBehavior::Show();
        // The waits between the steps let the screen just opened run for a while before the next
        // one comes over it.
        Advance(1.0f);
        DailyRewardController::Show();
        Advance(1.0f);
        StoreCanvasBehavior::Show(HelpButtonType::Tip, nullptr);
        Advance(1.0f);
        GameController::LoadLevel(0);
        Advance(3.0f);
        GamePauseCanvasBehavior::Show();
        Advance(1.0f);
        // A played level ends in one of these two screens; both are opened here because only their
        // texts matter.
        LevelCompleteCanvasBehavior::Show();
        LevelFailedCanvasBehavior::Show();
        Advance(1.5f);
        for (const std::string& path :
             {OrventSDK::CompliancePaths::Privacy(), OrventSDK::CompliancePaths::PrivacyConfirm(),
              OrventSDK::CompliancePaths::Age(), OrventSDK::CompliancePaths::RealName()}) {
            OrventFramework::DialogManager::Instance().Create(path, nullptr);
        }
        OrventFramework::AlertManager::Instance().AlertOkAndCancel("", nullptr, nullptr);
        OrventFramework::AlertManager::Instance().ShowLan("sdk_video_fail", 2.0f);
        // Short on purpose: the toast is given 2 seconds and has to be still on show when the
        // texts are read.
        Advance(0.6f);
    }

    void ShowShellCards() {
        const Hosts::AndroidJavaClass js(*world, "com.util.JsUtil");
        js.CallStatic("callAndroid", {2102});
        js.CallStatic("callPay", {2200});
        js.CallStatic("showSpotsAd", {std::string("{}")});
        world->AdvanceFrames(2);
    }

    std::unique_ptr<Engine::World> world;

  private:
    std::filesystem::path _dataDirectory;
};

TEST_P(OneLanguageTest, NoScreenDialogOrCardShowsTheOtherLanguage) {
    world->AdvanceFrames(3);
    EXPECT_EQ(Mixed(GetParam()), std::vector<std::string>{}) << "the loading screen";
    // The menu gets up to 600 frames, 10 seconds of game time, and the loop ends early once it is
    // idle.
    for (int frame = 0;
         frame < 600 && !(MainMenuBehavior::HasInstance() && MainMenuBehavior::Instance().IsIdle());
         ++frame) {
        world->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(Mixed(GetParam()), std::vector<std::string>{}) << "the main menu";
    OpenEverything();
    ShowShellCards();
    EXPECT_EQ(Mixed(GetParam()), std::vector<std::string>{}) << "every screen, dialog and card";
}

// The shell's cards are the phone's and speak the phone's language; everything the game draws
// follows a change of the game's language.
TEST_P(OneLanguageTest, AChangeOfLanguageRewritesEveryText) {
    for (int frame = 0;
         frame < 600 && !(MainMenuBehavior::HasInstance() && MainMenuBehavior::Instance().IsIdle());
         ++frame) {
        world->Tick(1.0f / 60.0f);
    }
    // ShowShellCards is left out of this test: its cards would stay in the first language and be
    // reported after the switch.
    OpenEverything();
    // The banner is the phone's and the toast has gone by the time anyone changes a setting.
    Hosts::AndroidJavaClass(*world, "com.util.JsUtil").CallStatic("callAndroid", {2103});
    // Together with the 0.6 seconds at the end of OpenEverything this makes 3.1, past the toast's
    // 2.
    Advance(2.5f);
    const SystemLanguage other =
        GetParam() == SystemLanguage::English ? SystemLanguage::ChineseSimplified : SystemLanguage::English;
    OrventFramework::LanguageManager::Instance().SetLanguage(other);
    // The texts are read only after two more frames, which gives the open screens time to take up
    // the new language.
    world->AdvanceFrames(2);
    // Asked about the new language, so a text left in the first one is what fails here.
    EXPECT_EQ(Mixed(other), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OneLanguageTest,
                         testing::Values(SystemLanguage::English, SystemLanguage::ChineseSimplified),
                         [](const testing::TestParamInfo<SystemLanguage>& language) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return language.param == SystemLanguage::English ? std::string("English")
                                                                              : std::string("Chinese");
                         });

}  // namespace
}  // namespace Varnex
