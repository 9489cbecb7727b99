/*
 * Runs tweens inside a real World and checks what they write, when they finish and how they are
 * stopped. The tests start a tween through a static Tween function, set it up with chained calls,
 * let simulated time pass and then read the target back. Expected values are worked out from
 * frames of 1/60 s. Local counters and call lists, captured by reference in completion callbacks,
 * record how often and in what order tweens finished.
 */
#include "platform/engine/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween_manager.h"
#include "platform/engine/world.h"

namespace {

using Engine::Color;
using Engine::Ease;
using Engine::GameObject;
using Engine::Material;
using Engine::Transform;
using Engine::Tween;
using Engine::TweenTarget;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for a UI graphic: a colour behind a getter and a setter.
class Swatch final : public Engine::Component {
  public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

  private:
    // Red, green and blue differ and alpha starts at 1, so a fade that touched another channel or
    // a tint that started from the wrong value would show up in the numbers.
    Color _color{0.2f, 0.4f, 0.6f, 1.0f};
};

class TweenTest : public testing::Test {
  protected:
    Transform& NewTransform(const std::string& name = "Tile") {
        return world.CreateObject(name).GetTransform();
    }

    // The framework builds a new fixture for each test, so no tween carries over. The world
    // outlives the test's locals, which callbacks capture by reference, so time may only be
    // advanced from inside the test body.
    World world;
};

TEST_F(TweenTest, EndsExactlyOnItsLastFrameThenRunsTheCallback) {
    Transform& tile = NewTransform();
    tile.SetPosition({1.0f, 2.0f, 3.0f});
    Vector3 seenAtCompletion{0.0f};
    int completions = 0;
    Tween::Move(tile, {3.1f, -0.7f, 9.3f}, 0.4f).SetEase(Ease::SineInOut).OnComplete([&] {
        ++completions;
        // Reads the target from inside the callback, which proves that the final value is written
        // before the callback runs and not after it.
        seenAtCompletion = tile.Position();
    });

    world.AdvanceFrames(12);  // 0.2 s: halfway, where SineInOut is at 0.5
    // Half of the way from 1.0 to 3.1 is 1.0 + 2.1 * 0.5 = 2.05.
    EXPECT_NEAR(tile.Position().x, 2.05f, 1e-4f);
    // 23 frames have now run, about 0.383 s, so the tween is one frame short of its end.
    world.AdvanceFrames(11);
    EXPECT_EQ(completions, 0);
    world.AdvanceFrames(1);  // the 24th frame of 1/60 s closes the 0.4 s
    EXPECT_EQ(completions, 1);
    // Compared exactly: the tween has to land on the given end value, without the rounding left by
    // interpolating towards it.
    EXPECT_EQ(tile.Position(), Vector3(3.1f, -0.7f, 9.3f));
    EXPECT_EQ(seenAtCompletion, Vector3(3.1f, -0.7f, 9.3f));
    // A further second shows that a finished tween has left the manager and cannot complete twice.
    world.AdvanceSeconds(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.Service<Engine::TweenManager>().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheValueIsWhenTheDelayEnds) {
    Transform& tile = NewTransform();
    Tween::MoveLocal(tile, {10.0f, 0.0f, 0.0f}, 0.1f).SetDelay(0.3f);
    world.AdvanceSeconds(0.2f);
    EXPECT_EQ(tile.LocalPosition(), Vector3(0.0f));
    // Moves the tile while the delay is still running. A start value captured when the tween was
    // created would give 5 at the next check instead of 7.
    tile.SetLocalPosition({4.0f, 0.0f, 0.0f});
    world.AdvanceSeconds(0.15f);  // 0.05 s into the move: half way from 4 to 10
    EXPECT_NEAR(tile.LocalPosition().x, 7.0f, 1e-3f);
    world.AdvanceSeconds(0.05f);
    EXPECT_EQ(tile.LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, ScaledTweensHoldWhileTimeIsStoppedAndUnscaledOnesRun) {
    Transform& paused = NewTransform("Paused");
    Transform& dialog = NewTransform("Dialog");
    Tween::Scale(paused, 0.0f, 0.5f);
    // OutBack overshoots its end before settling, so the exact 2.0 checked below also shows that
    // the last step lands on the target.
    Tween::Scale(dialog, 2.0f, 0.5f).SetIgnoreTimeScale().SetEase(Ease::OutBack);
    // Set after both tweens exist, so the time scale has to be applied as time advances and not
    // when a tween is created.
    world.SetTimeScale(0.0f);
    world.AdvanceSeconds(0.5f);
    EXPECT_EQ(paused.LocalScale(), Vector3(1.0f));
    EXPECT_EQ(dialog.LocalScale(), Vector3(2.0f));
    world.SetTimeScale(2.0f);
    // 0.25 s at time scale 2 is 0.5 s of game time, the whole duration of the tween that was held.
    world.AdvanceSeconds(0.25f);
    EXPECT_EQ(paused.LocalScale(), Vector3(0.0f));
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletes) {
    Transform& stopped = NewTransform("Stopped");
    Transform& completed = NewTransform("Completed");
    std::vector<std::string> calls;
    Tween a = Tween::Move(stopped, {8.0f, 0.0f, 0.0f}, 0.4f).OnComplete([&] { calls.push_back("stopped"); });
    Tween b =
        Tween::Move(completed, {8.0f, 0.0f, 0.0f}, 0.4f).OnComplete([&] { calls.push_back("completed"); });
    world.AdvanceSeconds(0.2f);

    // A plain Kill leaves the value where it is, here half way to 8, and runs no callback.
    // Kill(true) writes the end value and runs the callback.
    a.Kill();
    b.Kill(true);
    EXPECT_NEAR(stopped.Position().x, 4.0f, 1e-3f);
    EXPECT_EQ(completed.Position().x, 8.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Lets more than the remaining 0.2 s pass, so a tween that was still running would have
    // reached 8 and added its call.
    world.AdvanceSeconds(0.4f);
    EXPECT_NEAR(stopped.Position().x, 4.0f, 1e-3f);
    EXPECT_THAT(calls, ElementsAre("completed"));
    Tween().Kill(true);  // an empty handle ignores it
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    Transform& tile = NewTransform("Tile");
    Transform& other = NewTransform("Other");
    int completions = 0;
    Tween::Move(tile, {1.0f, 0.0f, 0.0f}, 0.4f).OnComplete([&] { ++completions; });
    Tween::Scale(tile, 0.0f, 0.4f).OnComplete([&] { ++completions; });
    Tween::Move(other, {1.0f, 0.0f, 0.0f}, 0.4f);
    world.AdvanceFrames(1);

    // The return value counts the tweens stopped by this call: the move and the scale of this
    // tile. Asking again gives 0 because killed tweens no longer count.
    EXPECT_EQ(Tween::KillTweensOf(&tile), 2);
    EXPECT_EQ(Tween::KillTweensOf(&tile), 0);
    world.AdvanceSeconds(0.4f);
    EXPECT_EQ(completions, 0);
    // One frame covers 1/24 of the 0.4 s, so the tile stopped at about 0.04.
    EXPECT_LT(tile.Position().x, 0.1f);
    EXPECT_EQ(other.Position().x, 1.0f);

    // Killed before any frame has run: completing still has to write the end value and run the
    // callback at once.
    Tween::Scale(tile, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tween::KillTweensOf(&tile, true), 1);
    EXPECT_EQ(tile.LocalScale(), Vector3(3.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    GameObject& tile = world.CreateObject("Tile");
    bool completed = false;
    Tween tween = Tween::Scale(tile.GetTransform(), 0.0f, 0.4f).OnComplete([&] { completed = true; });
    // Leaves the tween part way, so the destruction below interrupts it while it is running.
    world.AdvanceSeconds(0.1f);
    world.Destroy(tile);
    world.AdvanceSeconds(0.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);  // the target is gone: nothing to complete
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletionCallbackMayKillOtherTweensAndChainNewOnes) {
    Transform& first = NewTransform("First");
    Transform& second = NewTransform("Second");
    std::vector<std::string> calls;
    // Declared before the first tween because that tween's callback captures it by reference. It
    // gets its real handle further down, before any frame runs.
    Tween victim;
    Tween::Move(first, {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([&] {
        calls.push_back("first");
        // Both tweens are due in the same frame. The first was created earlier and finishes first,
        // so the victim is killed before its own completion can run.
        victim.Kill();
        Tween::Move(first, {2.0f, 0.0f, 0.0f}, 0.1f).OnComplete([&] { calls.push_back("chained"); });
    });
    victim = Tween::Move(second, {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([&] { calls.push_back("victim"); });

    world.AdvanceSeconds(0.1f);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(first.Position().x, 1.0f);
    // The chained tween joins from the next frame.
    world.AdvanceSeconds(0.1f);
    EXPECT_THAT(calls, ElementsAre("first", "chained"));
    EXPECT_EQ(first.Position().x, 2.0f);
    // The victim was stopped before its final step, so it never reached 1.
    EXPECT_LT(second.Position().x, 1.0f);
}

TEST_F(TweenTest, RotationInterpolatesEachEulerAngle) {
    Transform& tile = NewTransform();
    Tween::Rotate(tile, {90.0f, 540.0f, 0.0f}, 1.0f);
    world.AdvanceSeconds(0.5f);  // (45, 270, 0): a quaternion slerp would have taken the short way
    const Vector3 half = tile.EulerAngles();
    EXPECT_NEAR(half.x, 45.0f, 0.05f);
    EXPECT_NEAR(half.y, 270.0f, 0.05f);
    world.AdvanceSeconds(0.5f);
    const Vector3 end = tile.EulerAngles();
    EXPECT_NEAR(end.x, 90.0f, 0.05f);
}

TEST_F(TweenTest, ColourGetterSetterMaterialAndPlainValueTweens) {
    GameObject& image = world.CreateObject("Image");
    Swatch& faded = image.AddComponent<Swatch>();
    Swatch& tinted = image.AddComponent<Swatch>();
    Vector2 anchored{0.0f, -300.0f};
    Material material;
    material.SetFloat("_OverlayStrength", 1.0f);
    Color plain = Color::Black();

    Tween::Fade(faded, 0.0f, 0.4f);
    Tween::ColorTo(tinted, Color::White(), 0.4f);
    // The getter and setter work on a local through references, so that local has to stay alive
    // for as long as the tween runs.
    Tween::To<Vector2>(
        TweenTarget::Of(image), [&] { return anchored; }, [&](const Vector2& v) { anchored = v; },
        {0.0f, 0.0f}, 0.4f);
    Tween::MaterialFloat(material, "_OverlayStrength", 0.0f, 0.4f);
    Tween::Value(Color::Black(), Color::White(), 0.4f, [&](const Color& c) { plain = c; });

    world.AdvanceSeconds(0.2f);
    // Half way through: alpha 1 to 0 gives 0.5, red 0.2 to 1 gives 0.6, y from -300 to 0 gives
    // -150.
    EXPECT_NEAR(faded.GetColor().a, 0.5f, 1e-3f);
    // Exact on purpose: fading may change alpha but must not rewrite the colour channels.
    EXPECT_EQ(faded.GetColor().r, 0.2f);
    EXPECT_NEAR(tinted.GetColor().r, 0.6f, 1e-3f);
    EXPECT_NEAR(anchored.y, -150.0f, 0.1f);
    EXPECT_NEAR(material.GetFloat("_OverlayStrength"), 0.5f, 1e-3f);
    EXPECT_NEAR(plain.g, 0.5f, 1e-3f);

    world.AdvanceSeconds(0.2f);
    EXPECT_EQ(faded.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(tinted.GetColor(), Color::White());
    EXPECT_EQ(anchored, Vector2(0.0f));
    EXPECT_EQ(material.GetFloat("_OverlayStrength"), 0.0f);
    EXPECT_EQ(plain, Color::White());
}

TEST_F(TweenTest, TweenOfAMaterialStopsWhenTheMaterialIsGone) {
    auto material = std::make_shared<Material>();
    bool completed = false;
    Tween::MaterialFloat(*material, "_OverlayStrength", 1.0f, 0.2f).OnComplete([&] { completed = true; });
    world.AdvanceFrames(1);
    // Drops the last reference after one frame, which destroys the material in the middle of its
    // tween. Later frames must neither write to it nor report completion.
    material.reset();
    world.AdvanceSeconds(0.3f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextFrame) {
    Transform& tile = NewTransform();
    bool completed = false;
    Tween::Scale(tile, 0.5f, 0.0f).OnComplete([&] { completed = true; });
    // Even with no duration, nothing completes inside the call that creates the tween, so a caller
    // can still attach OnComplete.
    EXPECT_FALSE(completed);
    world.Tick(kFrame);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tile.LocalScale(), Vector3(0.5f));
}

}  // namespace
