/*
 * Checks what the mini-game helpers do when no host is present. They do not share one convention:
 * TTUtil's scene calls only log, KSUtil reports a failure with code 0, and WXSystemBtn answers
 * that the profile is not granted. OVOPPOMG gives the same answers as OVSDKBase, whose reward
 * request never calls back. Code that waits for a callback therefore has to know which helper it
 * is using.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "sdk/platform/editor_minigame/ks_util.h"
#include "sdk/platform/editor_minigame/ov_oppo_mg.h"
#include "sdk/platform/editor_minigame/tt_util.h"
#include "sdk/platform/editor_minigame/wx_system_btn.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

TEST(TTUtilTest, WithoutAHostNothingLaunchedTheGameAndSceneCallsOnlyLog) {
    Engine::World world;
    TTUtil& util = TTUtil::Instance();
    EXPECT_EQ(util.GetLaunchFrom(), "");
    EXPECT_EQ(util.GetLocation(), "");
    EXPECT_FALSE(util.IsLaunchFrom());
    EXPECT_FALSE(util.IsSidebarCard());

    TestSupport::LogCapture log;
    // All six callbacks of the two calls raise this one counter, so zero proves that none of them
    // ran.
    int callbacks = 0;
    const auto count = [&callbacks] { ++callbacks; };
    const auto countFail = [&callbacks](int, const std::string&) { ++callbacks; };
    util.CheckScene([&callbacks](bool) { ++callbacks; }, countFail, count);
    util.NavigateToScene(count, countFail, count);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(log.Count("OV.check scene error,do not support"), 1);
    EXPECT_EQ(log.Count("OV.navigate to scene error,do not support"), 1);
}

TEST(KSUtilTest, WithoutAHostEveryOperationLogsItsNameAndFailsWithCodeZero) {
    Engine::World world;
    using Operation = void (KSUtil::*)(KSUtil::Callback, KSUtil::ErrorCallback);
    // The four operations share a signature, so member pointers can take them through the same
    // checks; the name is what the log shows after its OVSDK prefix.
    const struct {
        Operation operation;
        std::string name;
    } cases[] = {
        {&KSUtil::CheckCommonUse, "KSUtil.CheckCommonUse"},
        {&KSUtil::AddCommonUse, "KSUtil.AddCommonUse"},
        {&KSUtil::AddShortcut, "KSUtil.AddShortcut"},
        {&KSUtil::CheckShortcut, "KSUtil.CheckShortcut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a line logged by an earlier operation from satisfying
        // this check.
        TestSupport::LogCapture log;
        std::vector<std::string> answers;
        (KSUtil::Instance().*c.operation)([&answers] { answers.push_back("suc"); },
                                          [&answers](int code, const std::string& text) {
                                              answers.push_back(std::to_string(code) + ":" + text);
                                          });
        // The answer is there as soon as the call returns, and it is the failure alone, written as
        // code 0, a colon and the text.
        EXPECT_EQ(answers, (std::vector<std::string>{"0:is not ORVENT_KS"}));
        EXPECT_TRUE(log.Contains("OVSDK." + c.name));
        // A caller that does not listen for the failure is still answered safely.
        (KSUtil::Instance().*c.operation)(nullptr, nullptr);
    }
}

TEST(WXSystemBtnTest, WithoutAHostThePlayerHasNotGrantedTheProfile) {
    std::vector<bool> answers;
    WXSystemBtn::HasUserInfoAuth([&answers](bool granted) { answers.push_back(granted); });
    // A null callback is accepted and adds no answer, so the list below holds just the one false.
    WXSystemBtn::HasUserInfoAuth(nullptr);
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    bool profileAnswered = false;
    WXSystemBtn::CreateUserinfoBtn({0, 0, 100, 40},
                                   [&](const DataStruct::UserInfo&) { profileAnswered = true; });
    // Creating the button without a host does not run the profile callback, not even with an empty
    // profile.
    EXPECT_FALSE(profileAnswered);
}

TEST(OVOPPOMGTest, AnswersAsThePlatformBase) {
    Engine::World world;
    auto& object = world.CreateObject("OrventSDK");
    // Both adapters are used through the base type and asked the same questions, so an OVOPPOMG
    // answer that departs from the default would show as a difference.
    OVSDKBase& oppo = object.AddComponent<OVOPPOMG>();
    OVSDKBase& base = world.CreateObject("base").AddComponent<OVSDKBase>();
    oppo.Init();
    EXPECT_EQ(oppo.GetPlatformString(), base.GetPlatformString());
    EXPECT_EQ(oppo.GetPlatform(), base.GetPlatform());
    EXPECT_EQ(oppo.IsArchive(), base.IsArchive());
    EXPECT_EQ(oppo.GetAge(), base.GetAge());

    int answers = 0;
    oppo.ShowReward(
        "", [&answers] { ++answers; }, [&answers] { ++answers; });
    // Letting a second pass also catches an answer that is put off rather than given inside the
    // call.
    world.AdvanceSeconds(1.0f);
    EXPECT_EQ(answers, 0) << "a default that only logs never calls its callbacks";
}

}  // namespace
}  // namespace OrventSDK
