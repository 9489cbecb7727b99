/*
 * Checks the age badge, the age notice and the drawn badge pictures, with the adapter's age set by
 * hand. The badge tests build a widget, let a frame pass and read back its image, sprite and log
 * lines; one raises the online data event instead and then taps through to the notice. The notice
 * test opens the dialog through the manager in two languages and watches the content being sized
 * after a delay. In each case the age has to be set before the widget or panel reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/framework_canvas.h"
#include "framework/dialogs/tap_support.h"
#include "framework/localisation/language_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "sdk/compliance/age_badges.h"
#include "sdk/compliance/age_panel.h"
#include "sdk/compliance/age_widget.h"
#include "sdk/compliance/compliance_fixture.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_templates.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK::ComplianceTest {
namespace {

class AgeTest : public ComplianceTest {
  protected:
    // Each call makes a new canvas with a new widget, so a loop over ages starts from a widget
    // that has not yet shown anything.
    AgeWidget& Badge() {
        Engine::Canvas& screen = OrventFramework::FrameworkCanvas::Create(GetWorld(), "Screen", 1, 100.0f);
        return ComplianceTemplates::AddAgeBadge(screen.GetGameObject(), {0.0f, 0.0f});
    }
};

TEST_F(AgeTest, BadgeFollowsTheAge) {
    // With a known sprite in the image beforehand, the name "placeholder" afterwards proves that
    // no badge was assigned. Age 0 hides the image, while age 7 shows it with the old picture and
    // logs the failure.
    const Engine::SpriteRef placeholder = Engine::Sprite::FromEmoji("placeholder", "🔞");
    struct Case {
        int age;
        bool shown;
        const char* sprite;
        bool logsFailure;
    };
    const Case cases[] = {
        {0, false, "placeholder", false},
        {8, true, "age8", false},
        {12, true, "age12", false},
        {16, true, "age16", false},
        // The host may answer an age the badges do not cover.
        {7, true, "placeholder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        TestSupport::LogCapture log;
        adapter->age = c.age;
        AgeWidget& widget = Badge();
        // Has to come before the frame below: set later, it would replace the picture the widget
        // had chosen.
        widget.AgeImage()->SetSprite(placeholder);
        GetWorld().AdvanceFrames(1);
        EXPECT_EQ(widget.AgeImage()->GetGameObject().ActiveSelf(), c.shown);
        EXPECT_EQ(widget.AgeImage()->GetSprite()->name, c.sprite);
        EXPECT_EQ(log.Contains("AgeWidget.SetData.fail: sp == null age = " + std::to_string(c.age)),
                  c.logsFailure);
    }
}

TEST_F(AgeTest, BadgeWithoutItsPictureKeepsItsImage) {
    // The new world gets only an adapter, without Prepare and so without the templates and their
    // pictures. The member `adapter` must be pointed at the new component, as the old one belonged
    // to the replaced world.
    ResetWorld();
    Engine::GameObject& sdk = GetWorld().CreateObject("OrventSDK");
    adapter = &sdk.AddComponent<ScriptedAdapter>();
    adapter->age = 12;
    // Confirms the premise that the picture cannot be found, without which the null sprite below
    // would say nothing about the widget.
    ASSERT_EQ(OrventFramework::LanguageManager::Instance().GetSprite("age12", true), nullptr);
    TestSupport::LogCapture log;
    AgeWidget& widget = Badge();
    GetWorld().AdvanceFrames(1);
    EXPECT_EQ(widget.AgeImage()->GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("AgeWidget.SetData.fail: sp == null age = 12"));
}

TEST_F(AgeTest, OnlineConfigurationRefreshesTheBadgeAndATapOpensTheNotice) {
    AgeWidget& widget = Badge();
    GetWorld().AdvanceFrames(1);
    // The adapter's age starts at 0, so the badge is hidden here and can become visible below only
    // through the event.
    EXPECT_FALSE(widget.AgeImage()->GetGameObject().ActiveSelf());

    adapter->age = 16;
    // No frame passes between the event and the checks, so the badge has to refresh within the
    // Raise call itself.
    SDKEvent::GetOnlineDataSuc.Raise(DataStruct::LoginData{});
    ASSERT_TRUE(widget.AgeImage()->GetGameObject().ActiveSelf());
    EXPECT_EQ(widget.AgeImage()->GetSprite()->name, "age16");

    TestSupport::Tap(widget.AgeImage()->GetGameObject());
    EXPECT_TRUE(OrventFramework::DialogManager::Instance().HasDialog(CompliancePaths::Age()));
}

TEST_F(AgeTest, NoticeNamesTheAgeEverywhereInEitherLanguageAndFitsAfterAMoment) {
    adapter->age = 12;
    for (const auto language :
         {OrventFramework::SystemLanguage::English, OrventFramework::SystemLanguage::Chinese}) {
        SCOPED_TRACE(static_cast<int>(language));
        OrventFramework::LanguageManager::Instance().SetLanguage(language);
        auto* panel = dynamic_cast<AgePanel*>(
            OrventFramework::DialogManager::Instance().Create(CompliancePaths::Age(), nullptr));
        ASSERT_NE(panel, nullptr);
        GetWorld().AdvanceFrames(1);
        const std::string text = panel->ContentText()->GetText();
        // Finding no marker at all shows that each occurrence was replaced, not just the first.
        EXPECT_EQ(text.find("##AGE##"), std::string::npos);
        EXPECT_NE(text.find("12+"), std::string::npos) << "the heading";
        EXPECT_NE(text.find(language == OrventFramework::SystemLanguage::English ? "aged 12" : "年满12周岁"),
                  std::string::npos);
        const Engine::RectTransform& content = *panel->ScrollView()->Content();
        // After one frame the text is in place but the content still has no height. By 0.12
        // seconds it is the text's preferred height plus 20, so a text 300 high gives a content of
        // 320.
        EXPECT_EQ(content.Size().y, 0.0f);
        GetWorld().AdvanceSeconds(0.12f);
        EXPECT_FLOAT_EQ(content.Size().y, panel->ContentText()->PreferredHeight() + 20.0f);
        TapChild(*panel, "CloseBtn");
        GetWorld().AdvanceSeconds(0.5f);
        EXPECT_FALSE(OrventFramework::DialogManager::Instance().HasDialog());
    }
}

TEST_F(AgeTest, BadgesAreRoundedAndTellTheAgesApart) {
    const auto eight = AgeBadges::Draw(8);
    const auto sixteen = AgeBadges::Draw(16);
    ASSERT_EQ(eight->width, AgeBadges::Size);
    EXPECT_EQ(eight->rgba.size(), static_cast<std::size_t>(AgeBadges::Size * AgeBadges::Size * 4));
    // The buffer holds four bytes a pixel, so index 3 is the alpha of the first pixel, which lies
    // in a corner.
    EXPECT_EQ(eight->rgba[3], 0) << "a transparent corner";
    EXPECT_NE(eight->rgba, sixteen->rgba);
    for (const char* language : {"English", "ChineseSimplified"}) {
        EXPECT_NE(
            GetWorld().GetResources().LoadSprite(std::string("SDKTextures/Language/") + language + "/age16"),
            nullptr);
    }
}

}  // namespace
}  // namespace OrventSDK::ComplianceTest
