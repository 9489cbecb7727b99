/*
 * Checks the two sources of device facts: the headless provider that describes the machine running
 * the test, and a provider installed in its place.
 */
#include "services/bi/device_facts.h"

#include <gtest/gtest.h>

namespace OrventSDK {
namespace {

TEST(HeadlessDeviceFacts, DescribeThisMachineFromTheKernel) {
    HeadlessDeviceFacts headless;
    const DeviceFacts facts = headless.Facts();
    EXPECT_FALSE(facts.deviceName.empty());
    EXPECT_FALSE(facts.deviceModel.empty());
    // Ties the test to a Linux host, as do the checks on the system name below.
    EXPECT_EQ(facts.operatingSystemFamily, "Linux");
    EXPECT_TRUE(facts.operatingSystem.starts_with("Linux "));
    EXPECT_GT(facts.systemMemoryMegabytes, 0);
    EXPECT_EQ(facts.graphicsDeviceType, "Null");
}

TEST(HeadlessDeviceFacts, AnInstalledProviderAnswersUntilRemoved) {
    class Fixed final : public DeviceFactsProvider {
      public:
        DeviceFacts Facts() override { return {.deviceName = "phone"}; }
        NetworkReachability Reachability() override {
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        }
    };
    SetDeviceFactsProvider(std::make_unique<Fixed>());
    EXPECT_EQ(CurrentDeviceFacts().Facts().deviceName, "phone");
    // Passing null brings the headless provider back, which also keeps the fixed one from leaking
    // into later tests.
    SetDeviceFactsProvider(nullptr);
    EXPECT_EQ(CurrentDeviceFacts().Facts().operatingSystemFamily, "Linux");
}

}  // namespace
}  // namespace OrventSDK
