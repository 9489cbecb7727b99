/*
 * Checks how OV behaves in a world where the SDK was not initialised. The first access creates the
 * facade and its services, but there is no adapter, so requests are refused with a log line
 * instead of crashing. A reward or album request also gets its failure callback at once, so its
 * caller is not left waiting.
 */
#include "sdk/facade/ov.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/facade/ov_sdk_manager.h"
#include "services/analytics/data_analytics.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

TEST(OVTest, FirstUseBringsUpTheServicesThatHearApplicationEvents) {
    Engine::World world;
    EXPECT_EQ(world.FindService<DataAnalytics>(), nullptr);
    // Asking for one service is enough to bring up the others checked below.
    OV::Storager();
    EXPECT_NE(world.FindService<OVSDKManager>(), nullptr);
    EXPECT_NE(world.FindService<DataAnalytics>(), nullptr);
    EXPECT_NE(world.FindService<ArchivesManager>(), nullptr);
    EXPECT_EQ(&OV::API(), &OVSDKManager::Instance());
}

TEST(OVTest, RequestsBeforeTheSDKStartedAreRefusedWithALogLine) {
    Engine::World world;
    TestSupport::LogCapture log;
    std::vector<std::string> journal;
    const auto closed = SDKEvent::RewardClose.Subscribe(
        [&](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    OV::API().ShowBanner({});
    OV::API().ShowInters([&](bool) { journal.push_back("inters"); }, "");
    // Besides failing, a refused reward raises RewardClose with false. The interstitial above
    // leaves no journal entry, as its callback is dropped.
    OV::API().ShowReward(nullptr, [&] { journal.push_back("fail"); });
    // A real picture passes the null check, so the failure can only come from the SDK not being
    // started.
    const Engine::PixelImage picture{1, 1, {1, 2, 3, 4}};
    OV::API().SaveImageToAlbum(&picture, nullptr,
                               [&](const std::string& error) { journal.push_back(error); });
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false", "the SDK is not started"}));
    // This call writes the OV.SDK line expected below, so it has to come before the loop.
    EXPECT_EQ(OV::SDK(), nullptr);
    for (const char* line :
         {"OVSDK.ShowBanner fail, the SDK is not started", "OVSDK.ShowReward fail, the SDK is not started",
          "OVSDK.SaveImageToAlbum fail, the SDK is not started",
          "OVSDK.OV.SDK fail, the SDK is not started"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

}  // namespace
}  // namespace OrventSDK
