#include "sdk/facade/ov.h"

#include <gtest/gtest.h>

#include "sdk/facade/ov_sdk_manager.h"
#include "services/analytics/data_analytics.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK {
namespace {

TEST(OVTest, FirstUseBringsUpTheServicesThatHearApplicationEvents) {
    Engine::World world;
    EXPECT_EQ(world.FindService<DataAnalytics>(), nullptr);
    OV::Storager();
    EXPECT_NE(world.FindService<OVSDKManager>(), nullptr);
    EXPECT_NE(world.FindService<DataAnalytics>(), nullptr);
    EXPECT_NE(world.FindService<ArchivesManager>(), nullptr);
    EXPECT_EQ(&OV::API(), &OVSDKManager::Instance());
}

TEST(OVTest, AdvertRequestsBeforeTheSDKStartedAreRefused) {
    Engine::World world;
    bool failed = false;
    OV::API().ShowBanner({});
    OV::API().ShowInters([](bool) {}, "");
    OV::API().ShowReward(nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace OrventSDK
