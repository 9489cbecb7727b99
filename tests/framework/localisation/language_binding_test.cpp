/*
 * Binds localisation components to canvas widgets by key and reads back what the engine's text and
 * image components show. In each test a widget gets its engine component first, or deliberately
 * lacks it, then the localisation component, and a tick lets the key be applied. Later language
 * changes reach bound widgets through the manager's change action, without another tick.
 */
#include <gtest/gtest.h>

#include "framework/localisation/language_image.h"
#include "framework/localisation/language_manager.h"
#include "framework/localisation/language_rich_text.h"
#include "framework/localisation/language_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

// Widgets bound to keys of the shipped tables.
class LanguageBindingTest : public testing::Test {
  protected:
    // The members are built before this body runs, so the world and the canvas object already
    // exist here. Fixing the device language before a widget asks for a text keeps the expected
    // English independent of the machine's locale.
    LanguageBindingTest() {
        LanguageManager::SetDeviceLanguage(SystemLanguage::English);
        _canvas.AddComponent<Engine::Canvas>();
    }

    Engine::GameObject& Widget(const char* name) {
        return _world.CreateUIObject(name, &_canvas.GetTransform());
    }

    Engine::World _world;
    // Must stay below _world: members are initialised in declaration order and this initialiser
    // calls into the world.
    Engine::GameObject& _canvas = _world.CreateUIObject("Canvas");
};

TEST_F(LanguageBindingTest, TextsShowTheirKeyAndFollowTheLanguage) {
    Engine::GameObject& plain = Widget("Plain");
    auto& plainText = plain.AddComponent<Engine::Text>();
    plain.AddComponent<LanguageText>("sdk_auth_suc");
    Engine::GameObject& rich = Widget("Rich");
    auto& richText = rich.AddComponent<Engine::Text>();
    rich.AddComponent<LanguageRichText>("game_level");
    EXPECT_TRUE(plainText.GetText().empty()) << "applied on the first frame";

    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(plainText.GetText(), "Identity verified");
    EXPECT_EQ(richText.GetText(), "Level ");

    LanguageManager::Instance().SetLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(plainText.GetText(), "实名认证成功");
    EXPECT_EQ(richText.GetText(), "关卡 ");

    // Counted while both widgets are bound, so the drop of exactly one below belongs to the
    // destroyed widget.
    const int subscribers = LanguageManager::Instance().ChangeLanguageAction.SubscriberCount();
    _world.Destroy(plain);
    // Destruction takes effect during a frame, so the subscriber count is compared after this
    // tick.
    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(LanguageManager::Instance().ChangeLanguageAction.SubscriberCount(), subscribers - 1);
    // Changing the language once more runs the remaining listeners, which shows that the surviving
    // widget still follows after its neighbour has gone.
    LanguageManager::Instance().SetLanguage(SystemLanguage::English);
    EXPECT_EQ(richText.GetText(), "Level ");
}

TEST_F(LanguageBindingTest, AnImageShowsTheGamePictureAtItsOwnSize) {
    // Works on a copy of the emoji sprite because the size is changed next; 240 x 96 differs from
    // the 50 x 50 used below, so the two outcomes cannot be confused.
    auto picture = std::make_shared<Engine::Sprite>(*Engine::Sprite::FromEmoji("title", "🏆"));
    picture->size = {240.0f, 96.0f};
    // The registered path is the picture folder, the current language's name and the key, so it
    // has to match the English set by the fixture.
    _world.GetResources().RegisterSprite("Textures/Language/English/title", picture);
    Engine::GameObject& native = Widget("Native");
    auto& nativeImage = native.AddComponent<Engine::Image>();
    native.AddComponent<LanguageImage>("title");
    Engine::GameObject& kept = Widget("Kept");
    auto& keptImage = kept.AddComponent<Engine::Image>();
    kept.GetRectTransform()->SetSizeDelta({50.0f, 50.0f});
    // The false argument keeps the widget's 50 x 50, while the default used above resizes the
    // widget to the picture.
    kept.AddComponent<LanguageImage>("title", false);
    _world.Tick(1.0f / 60.0f);

    ASSERT_NE(nativeImage.GetSprite(), nullptr);
    EXPECT_EQ(nativeImage.GetSprite()->location, "🏆");
    EXPECT_EQ(native.GetRectTransform()->Size(), Engine::Vector2(240.0f, 96.0f));
    ASSERT_NE(keptImage.GetSprite(), nullptr);
    EXPECT_EQ(kept.GetRectTransform()->Size(), Engine::Vector2(50.0f, 50.0f));
}

TEST_F(LanguageBindingTest, MissingWidgetsAndPicturesAreReported) {
    Widget("NoText").AddComponent<LanguageText>("sdk_auth_suc");
    Widget("NoRichText").AddComponent<LanguageRichText>("sdk_auth_suc");
    Widget("NoImage").AddComponent<LanguageImage>("title");
    Engine::GameObject& noPicture = Widget("NoPicture");
    auto& image = noPicture.AddComponent<Engine::Image>();
    noPicture.AddComponent<LanguageImage>("no_such_picture");
    // Capturing starts before the tick because the components look for their widgets and pictures
    // during the frame, not when they are added.
    TestSupport::LogCapture log;
    _world.Tick(1.0f / 60.0f);
    // Two, because the plain and the rich component report a missing text with the same message.
    EXPECT_EQ(log.Count("OVSDK.LanguageText.SetData.error Text = null"), 2);
    EXPECT_EQ(log.Count("OVSDK.LanguageImage.SetData.error Image = null"), 1);
    EXPECT_EQ(log.Count("OVSDK.LanguageImage.SetData.error sp = null"), 1);
    EXPECT_EQ(image.GetSprite(), nullptr);
}

}  // namespace
}  // namespace OrventFramework
