/*
 * Tests how scenes registered by index and name are loaded, immediately or asynchronously, and
 * when they replace the active one. The fixture registers two scenes whose builder functions fill
 * the world. A load request takes effect only in a later world tick, so each test requests, ticks
 * and then looks for objects by name. A lifecycle recorder in the first scene logs its callbacks
 * to show where in the tick the switch happens.
 */
#include "platform/engine/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lifecycle_recorder.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace {

using Engine::GameObject;
using Engine::World;
using testing::ElementsAre;

class SceneManagerTest : public testing::Test {
  protected:
    SceneManagerTest() {
        scenes.Register(0, "Loading", [this](World& w) {
            w.CreateObject("LoadingRoot").AddComponent<TestSupport::LifecycleRecorder>(journal, "loading");
        });
        scenes.Register(1, "Game", [](World& w) { w.CreateObject("GameRoot"); });
    }

    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Engine::SceneManager& scenes = world.Scenes();
};

TEST_F(SceneManagerTest, LoadSceneActivatesAtTheStructuralPointAndKeepsPersistentObjects) {
    std::vector<int> activated;
    const auto subscription = scenes.OnSceneActivated([&](int index) { activated.push_back(index); });
    scenes.LoadScene(0);
    // The request alone changes nothing: -1 means that no scene is active yet, and the switch
    // comes in the tick below.
    EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
    world.Tick(0.01f);
    ASSERT_NE(world.Find("LoadingRoot"), nullptr);
    EXPECT_EQ(world.Find("LoadingRoot")->SceneIndex(), 0);
    // Started in the frame that activated it, so its first drawing already shows what Start set.
    EXPECT_THAT(journal, ElementsAre("loading.Awake", "loading.OnEnable", "loading.Start"));

    GameObject& persistent = world.CreateObject("Persistent");
    world.CreateObject("PersistentChild", &persistent.GetTransform());
    // The mark is set on the root alone, and its child survives the load by belonging to it. The
    // root then reports scene index -1, as it no longer belongs to a scene.
    persistent.DontDestroyOnLoad();
    journal.clear();
    scenes.LoadScene("Game");
    world.Tick(0.01f);

    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
    EXPECT_EQ(scenes.ActiveSceneName(), "Game");
    EXPECT_EQ(world.Find("LoadingRoot"), nullptr);
    EXPECT_NE(world.Find("PersistentChild"), nullptr);
    EXPECT_EQ(persistent.SceneIndex(), -1);
    EXPECT_NE(world.Find("GameRoot"), nullptr);
    // The old scene still gets its Update and LateUpdate in the tick that replaces it, so the
    // switch comes after the frame's updates and not before them.
    EXPECT_THAT(journal, ElementsAre("loading.Update", "loading.LateUpdate", "loading.OnDisable",
                                     "loading.OnDestroy"));
    EXPECT_THAT(activated, ElementsAre(0, 1));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsActivationUntilAllowed) {
    scenes.LoadScene(0);
    world.Tick(0.01f);
    const auto operation = scenes.LoadSceneAsync(1);
    operation->SetAllowSceneActivation(false);

    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        world.Tick(0.01f);
        progress.push_back(operation->Progress());
    }
    // Each tick adds 0.3, and a held load stops at 0.9: after 0.3, 0.6 and 0.9 the last two ticks
    // change nothing. The value 1 is kept for the moment the scene is activated.
    EXPECT_THAT(progress, ElementsAre(testing::FloatNear(0.3f, 1e-5f), testing::FloatNear(0.6f, 1e-5f), 0.9f,
                                      0.9f, 0.9f));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes.ActiveSceneIndex(), 0);

    operation->SetAllowSceneActivation(true);
    world.Tick(0.01f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
}

TEST_F(SceneManagerTest, AllowedBeforeLoadedStillWaitsForTheLoad) {
    const auto operation = scenes.LoadSceneAsync(1);
    world.Tick(0.01f);
    EXPECT_FALSE(operation->IsDone());
    // One tick plus these two make the three steps a load needs, and activation, allowed by
    // default, follows within the third.
    world.AdvanceFrames(2);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOldScene) {
    scenes.LoadScene(0);
    world.Tick(0.01f);
    // Additive mode leaves the objects of the first scene in place, whereas the default mode
    // removed LoadingRoot in the test above.
    scenes.LoadScene(1, Engine::LoadSceneMode::Additive);
    world.Tick(0.01f);
    EXPECT_NE(world.Find("LoadingRoot"), nullptr);
    EXPECT_NE(world.Find("GameRoot"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneFailsLoudlyInDebugAndLogsOtherwise) {
    // In a debug build the statement must die with the given message in a child process. With
    // NDEBUG it simply runs here, and then the inner checks count: the caller gets a finished
    // operation, not null, so waiting for it cannot hang.
    EXPECT_DEBUG_DEATH(
        {
            TestSupport::LogCapture log;
            const auto operation = scenes.LoadSceneAsync(42);
            EXPECT_TRUE(operation->IsDone());
            EXPECT_TRUE(log.Contains("no scene registered at index 42"));
        },
        "scene index is not registered");
}

}  // namespace
