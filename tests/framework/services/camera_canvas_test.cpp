/*
 * Checks the framework's own camera and the component that adapts a canvas scaler to the screen.
 * The camera is created on the manager's first use and read back setting by setting. The canvas
 * component runs either when it is enabled or at its start, reads the screen the world has at that
 * moment and writes the scaler, so the screen must be set beforehand.
 */
#include <gtest/gtest.h>

#include "framework/bootstrap/framework_config.h"
#include "framework/services/camera_manager.h"
#include "framework/services/canvas_fix.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

TEST(CameraManagerTest, FrameworkCameraDrawsTheUILayerOverTheScene) {
    Engine::World world;
    TestSupport::LogCapture log;
    Engine::Camera* camera = CameraManager::Instance().FMCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&CameraManager::Instance(), &CameraManager::Instance());
    // One line after several uses of the instance: initialisation happens on the first use and is
    // not repeated.
    EXPECT_EQ(log.Count("OVFM.CameraManager init"), 1);

    const Engine::GameObject& object = camera->GetGameObject();
    EXPECT_EQ(object.Name(), "FMCamera");
    EXPECT_TRUE(object.SurvivesSceneLoad());
    EXPECT_EQ(object.GetTransform().LocalPosition(), Engine::Vector3(0.0f, 1.0f, -10.0f));
    // Clearing just the depth leaves the colours already on screen, so the scene stays visible
    // behind the interface.
    EXPECT_EQ(camera->GetClearFlags(), Engine::Camera::ClearFlags::DepthOnly);
    // 32 is a mask with the single bit 5 set, so one layer is drawn and the scene's other layers
    // are left to other cameras.
    EXPECT_EQ(camera->CullingMask(), 32);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.4f);
    EXPECT_FLOAT_EQ(camera->FarClip(), 300.0f);
    EXPECT_FLOAT_EQ(camera->Depth(), 10.0f);
}

// A screen size and the expected match value, where 0 follows the width and 1 the height.
struct FitCase {
    int width;
    int height;
    float match;
};

class CanvasFixTest : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFixTest, SquatScreensMatchHeightAndTallOnesWidth) {
    const FitCase fit = GetParam();
    Engine::World world;
    world.SetScreen({fit.width, fit.height, 160.0f});
    Engine::GameObject& object = world.CreateUIObject("Canvas");
    object.AddComponent<Engine::Canvas>();
    auto& scaler = object.AddComponent<Engine::CanvasScaler>();
    // By default the fit happens as the component is added, so the checks below need no tick.
    object.AddComponent<CanvasFix>();
    EXPECT_EQ(scaler.UIScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.ReferenceResolution(), FrameworkConfig::Get().ReferenceResolution);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), fit.match);
}

// The results follow the ratio of long to short side, whichever way the screen is turned: 2400 to
// 1080 is 2.22 and 1920 to 1080 is 1.78, both matching width, while 1600 to 1000 is 1.6 and 2048
// to 1536 is 1.33, both matching height. An empty 0 x 0 screen has no ratio and still gets a
// defined value, 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFixTest,
                         testing::Values(FitCase{1080, 2400, 0.0f}, FitCase{1536, 2048, 1.0f},
                                         FitCase{2400, 1080, 0.0f}, FitCase{1920, 1080, 0.0f},
                                         FitCase{1600, 1000, 1.0f}, FitCase{0, 0, 1.0f}));

TEST(CanvasFixLifeCycleTest, FitsAtTheChosenMoment) {
    Engine::World world;
    Engine::GameObject& onEnable = world.CreateUIObject("OnEnable");
    auto& enableScaler = onEnable.AddComponent<Engine::CanvasScaler>();
    auto& enableFix = onEnable.AddComponent<CanvasFix>(FixLifeCycle::OnEnable);
    Engine::GameObject& onStart = world.CreateUIObject("OnStart");
    auto& startScaler = onStart.AddComponent<Engine::CanvasScaler>();
    onStart.AddComponent<CanvasFix>(FixLifeCycle::Start);
    EXPECT_EQ(enableScaler.UIScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Not fitted yet: the Start variant leaves the scaler at its default until the first frame.
    EXPECT_EQ(startScaler.UIScaleMode(), Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    // A frame of zero length is enough, since starting depends on the frame and not on elapsed
    // time.
    world.Tick(0.0f);
    EXPECT_EQ(startScaler.UIScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);

    // Each enabling fits again, on whatever screen there is now.
    world.SetScreen({1536, 2048, 160.0f});
    enableFix.SetEnabled(false);
    enableFix.SetEnabled(true);
    EXPECT_EQ(enableScaler.MatchWidthOrHeight(), 1.0f);

    TestSupport::LogCapture log;
    // A missing scaler is logged and the call returns normally, already while the component is
    // being added.
    world.CreateUIObject("NoScaler").AddComponent<CanvasFix>();
    EXPECT_TRUE(log.Contains("CanvasFix.Fix.error CanvasScaler = null"));
}

}  // namespace
}  // namespace OrventFramework
