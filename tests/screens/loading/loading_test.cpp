/*
 * Runs the loading screen on a world with a tiny game scene behind it, checking the percentage
 * label, the pause at full and the switch. Time moves only through Tick and AdvanceSeconds, so
 * each label follows from the frame lengths added up so far.
 */
#include "screens/loading/loading.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/loading/loading_scene.h"
#include "services/vocabulary/sdk_config.h"

namespace Varnex {
namespace {

class LoadingTest : public testing::Test {
  protected:
    LoadingTest() {
        // Set to true beforehand so that the first test can see the SDK's start turn it off.
        OrventSDK::SDKConfig::Get().AddEditorComponent = true;
        RegisterLoadingScene(world, 0, 1);
        world.Scenes().Register(1, "game", [](Engine::World& scene) { scene.CreateObject("GameRoot"); });
        world.Scenes().LoadScene(0);
        // Zero-length frames let both scene steps happen without moving the bar.
        world.Tick(0.0f);  // the loading scene opens at the end of this frame
        world.Tick(0.0f);  // its first frame: the SDK starts and the game scene begins to load
    }
    std::string Label() const { return world.FindComponents<Loading>().at(0)->loadingText->GetText(); }
    bool InGame() const { return world.Find("GameRoot") != nullptr; }

    Engine::World world;
};

TEST_F(LoadingTest, BarFillsWithFrameTimeThenTheGameSceneOpensAfterTheHold) {
    EXPECT_FALSE(OrventSDK::SDKConfig::Get().AddEditorComponent);
    EXPECT_NE(world.Find("OrventSDK"), nullptr) << "the SDK started on the first frame";
    world.Tick(0.25f);
    EXPECT_EQ(Label(), "25%");
    world.Tick(0.5f);
    EXPECT_EQ(Label(), "75%");
    // The total is now 0.25 + 0.5 + 0.245 = 0.995, which rounds up to 100%.
    world.Tick(0.245f);
    EXPECT_EQ(Label(), "100%") << "0.995 is full";
    world.Tick(0.1f);
    EXPECT_FALSE(InGame()) << "held at 100% for 0.2 s";
    world.AdvanceSeconds(0.2f);
    EXPECT_TRUE(InGame());
    EXPECT_NE(world.Find("OrventSDK"), nullptr) << "the SDK object survives the switch";
}

TEST_F(LoadingTest, AVeryLongFirstFrameShowsFullAtOnce) {
    // More than a full load's worth of time must stop at 100% and not show 150%.
    world.Tick(1.5f);
    EXPECT_EQ(Label(), "100%");
}

}  // namespace
}  // namespace Varnex
