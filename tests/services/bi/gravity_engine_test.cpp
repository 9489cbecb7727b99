/*
 * Checks when GravityEngine passes calls on to its client and in which form they arrive there. The
 * login configuration and a local flag together decide whether the engine is open, and a recording
 * client keeps each call it receives as one line of text.
 */
#include "services/bi/gravity_engine.h"

#include <gtest/gtest.h>

#include "services/context/fixed_sdk_context.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

class GravityEngineTest : public testing::Test {
  protected:
    GravityEngineTest() { gravity.Connect(sdk); }

    void Configure(const std::string& gameConfig) {
        sdk.loginData =
            ParseRecord<DataStruct::LoginRepon>(R"({"data":{"gameConfig":)" + gameConfig + "}}")->data;
    }

    // The cast is to a reference, so a client of another type throws std::bad_cast and fails the
    // test instead of yielding null.
    const std::vector<std::string>& Calls() {
        return dynamic_cast<RecordingGravityClient&>(gravity.Client()).Calls();
    }

    // Declared before gravity, so the world exists by the time Instance() is first called here.
    Engine::World world;
    FixedSDKContext sdk;
    GravityEngine& gravity = GravityEngine::Instance();
};

TEST_F(GravityEngineTest, TheAttributionSwitchOverridesTheLocalOne) {
    // A configured value decides alone: 1 opens, while 0 and 2 close even with the local flag on.
    // The local flag counts when the configuration has no such value.
    const struct {
        const char* gameConfig;
        bool local;
        bool open;
    } cases[] = {
        {R"({"ascribeto":{"isOpenGravity":0}})", true, false},
        {R"({"ascribeto":{"isOpenGravity":1}})", false, true},
        {R"({"ascribeto":{"isOpenGravity":2}})", true, false},
        {R"({})", true, true},
        {R"({})", false, false},
    };
    for (const auto& c : cases) {
        Configure(c.gameConfig);
        gravity.IsOpenGravityEngine = c.local;
        EXPECT_EQ(gravity.IsOpen(), c.open) << c.gameConfig << " local " << c.local;
    }
}

TEST_F(GravityEngineTest, AClosedSwitchStopsOnlyTheGatedOperations) {
    Configure(R"({"ascribeto":{"isOpenGravity":0}})");
    TestSupport::LogCapture log;
    gravity.Init();
    gravity.SendEvent("level_win", Json{{"level", 3}});
    gravity.SendAdShowEventWithMiniGame(GEAdType::reward, "unit-1", Json::object());
    gravity.SendAdShowEventWithNativeGame("union", "placement", "source", GEAdType::splash, "adn", 1.5);
    gravity.UserAdd(Json{{"coins", 5}});
    gravity.SetSuperProperties(Json{{"channel", "wx"}});
    // Init, SendEvent and the two advert calls each log this same line. UserAdd and
    // SetSuperProperties are not gated and reach the client.
    EXPECT_EQ(log.Count("OVSDK.GravityEngine.Init.fail IsOpen = false"), 4);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{R"(UserAdd {"coins":5})", R"(SetSuperProperties {"channel":"wx"})"}));
    EXPECT_EQ(gravity.GetSuperProperties(), Json({{"channel", "wx"}}));
}

TEST_F(GravityEngineTest, AnOpenSwitchHandsTheCallsToTheClient) {
    Configure(R"({"ascribeto":{"isOpenGravity":1}})");
    gravity.IsDebug = true;
    gravity.Init();
    gravity.SendAdShowEventWithMiniGame(GEAdType::interstitial, "unit-2", Json{{"scene", "finish"}});
    gravity.UnsetSuperProperty("channel");
    gravity.UserUnset("coins");
    // The advert type and unit are placed ahead of the caller's properties, and the single name
    // given to UserUnset arrives as a list.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "Start  debug",
                  R"(Track $AdShow {"ad_type":"interstitial","ad_unit_id":"unit-2","scene":"finish"})",
                  "UnsetSuperProperty channel", R"(UserUnset ["coins"])"}));
}

}  // namespace
}  // namespace OrventSDK
