/*
 * Checks an orthographic camera's mapping between screen pixels and world points, its matrices,
 * its render target override and the ordering of several cameras. The fixture's numbers are chosen
 * so that expected positions can be worked out by hand, and the matrix test compares two routes to
 * the same pixel.
 */
#include "platform/engine/camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using Engine::World;
using testing::ElementsAre;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The board camera of a level with N = 5 on a phone of aspect 1:2: it stands at (3.5, 10, 7)
// looking straight down and sees x from 0 to 7 and z from 0 to 14.
class CameraTest : public testing::Test {
  protected:
    CameraTest() {
        // The screen comes first, because the aspect read below for the orthographic size depends
        // on it. The size is half the visible height: 3.5 / 0.5 = 7, which makes the half width
        // 3.5.
        world.SetScreen({1080, 2160, 160.0f});
        GameObject& object = world.CreateObject("Main Camera");
        object.GetTransform().SetPosition({3.5f, 10.0f, 7.0f});
        object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(3.5f / camera->Aspect());
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsMapOntoTheBoardBelow) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.0f);

    const Engine::Ray centre = camera->ScreenPointToRay({540.0f, 1080.0f});
    // The ray starts 0.3 in front of the camera along its view, at y = 10 - 0.3, and not at the
    // camera itself.
    ExpectNear(centre.origin, {3.5f, 9.7f, 7.0f});
    ExpectNear(centre.direction, {0.0f, -1.0f, 0.0f});
    // Pixel (0, 0) maps to the smallest x and z and the opposite corner to the largest, so screen
    // y grows with world z.
    ExpectNear(camera->ScreenPointToRay({0.0f, 0.0f}).origin, {0.0f, 9.7f, 0.0f});
    ExpectNear(camera->ScreenPointToRay({1080.0f, 2160.0f}).origin, {7.0f, 9.7f, 14.0f});

    // x is 5.25 / 7 of 1080 = 810, y is 10.5 / 14 of 2160 = 1620, and the third value is the
    // distance along the view, 10 - 5 = 5. The line after it takes the same numbers back.
    ExpectNear(camera->WorldToScreenPoint({5.25f, 5.0f, 10.5f}), {810.0f, 1620.0f, 5.0f});
    ExpectNear(camera->ScreenToWorldPoint({810.0f, 1620.0f, 5.0f}), {5.25f, 5.0f, 10.5f});
}

TEST_F(CameraTest, ViewProjectionAgreesWithScreenMapping) {
    const Vector3 worldPoint{1.0f, 4.0f, 12.0f};
    const Vector4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // Clip coordinates run from -1 to 1, so adding 1 and halving gives the fraction of the screen,
    // which is then scaled to pixels. The tolerance is a hundredth of a pixel.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 1080.0f, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 2160.0f, screen.y, 1e-2f);
    // Six units in front, between the clip planes: inside the depth range.
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
    // At y = 11 the point is one unit above the camera, which looks down, so its depth must fall
    // outside the near end of the range.
    const Vector4 behind =
        camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(1.0f, 11.0f, 12.0f, 1.0f);
    EXPECT_LT(behind.z / behind.w, -1.0f);
}

TEST_F(CameraTest, TargetSizeReplacesTheScreen) {
    camera->SetTargetSize({512.0f, 256.0f});
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // The orthographic size stays 7 when the target changes, so at aspect 2 the half width grows
    // to 14. The pixel is the middle of the right edge, which keeps z at 7.
    ExpectNear(camera->ScreenPointToRay({512.0f, 128.0f}).origin, {3.5f + 14.0f, 9.7f, 7.0f});
    camera->ClearTargetSize();
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
}

TEST_F(CameraTest, CamerasAreListedInDepthOrderWhenActiveAndEnabled) {
    auto& overlay = world.CreateObject("Overlay").AddComponent<Camera>();
    auto& background = world.CreateObject("Background").AddComponent<Camera>();
    auto& disabled = world.CreateObject("Disabled").AddComponent<Camera>();
    overlay.SetDepth(10.0f);
    background.SetDepth(-1.0f);
    disabled.SetEnabled(false);
    // The fixture's camera never sets a depth, and its default has to sort between -1 and 10.
    // Creation order differs from the expected order, so the list can't pass unsorted.
    EXPECT_THAT(Camera::AllInDepthOrder(world), ElementsAre(&background, camera, &overlay));
}

}  // namespace
