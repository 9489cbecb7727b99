/*
 * Checks the machine facts the desktop build reports: memory above zero, Linux as the system
 * family, and a graphics interface that depends on whether there is a window.
 */
#include "app/desktop_device_facts.h"

#include <gtest/gtest.h>

namespace Varnex {
namespace {

TEST(DesktopDeviceFactsTest, SystemFactsCarrySdlMemoryAndTheRendererInterface) {
    DesktopDeviceFacts windowed(false);
    const OrventSDK::DeviceFacts facts = windowed.Facts();
    EXPECT_GT(facts.systemMemoryMegabytes, 0);
    EXPECT_EQ(facts.operatingSystemFamily, "Linux");
    EXPECT_EQ(facts.graphicsDeviceType, "OpenGLCore");
    EXPECT_EQ(DesktopDeviceFacts(true).Facts().graphicsDeviceType, "Null") << "no renderer without a window";
}

}  // namespace
}  // namespace Varnex
