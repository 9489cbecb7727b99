/*
 * Checks the easing curves against known values. One parameterised test runs over a table of
 * curves, comparing both ends exactly and the midpoint within a tolerance, and a separate test
 * looks at the shapes that leave or must keep the 0 to 1 range.
 */
#include "platform/engine/ease.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Engine::ApplyEase;
using Engine::Ease;

struct EaseCase {
    Ease ease;
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float atHalf;
};

// GoogleTest finds this by argument lookup and prints the curve's name on failure; without it the
// struct would show as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsExactlyAtOneAndFollowsItsCurveAtHalf) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
    // Compared exactly, unlike the midpoint, so that an eased value lands on its target with no
    // remainder.
    EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Progress outside [0, 1] is clamped rather than extrapolated past the curve's ends.
    EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
}

// Midpoints follow from the formulas: SineIn gives 1 - cos(45°) = 0.2928932 and CubicOut gives 1 -
// 0.5^3 = 0.875. An Out curve mirrors its In curve, so the two midpoints add up to 1, as with
// -0.0876975 and 1.0876975.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::SineIn, "SineIn", 0.2928932f},
        EaseCase{Ease::SineOut, "SineOut", 0.7071068f}, EaseCase{Ease::SineInOut, "SineInOut", 0.5f},
        EaseCase{Ease::QuadIn, "QuadIn", 0.25f}, EaseCase{Ease::CubicIn, "CubicIn", 0.125f},
        EaseCase{Ease::CubicOut, "CubicOut", 0.875f}, EaseCase{Ease::BackIn, "BackIn", -0.0876975f},
        EaseCase{Ease::BackOut, "BackOut", 1.0876975f}, EaseCase{Ease::InBack, "InBack", -0.0876975f},
        EaseCase{Ease::OutBack, "OutBack", 1.0876975f}, EaseCase{Ease::BounceOut, "BounceOut", 0.765625f}),
    [](const testing::TestParamInfo<EaseCase>& param) { return std::string(param.param.name); });

TEST(EaseShapeTest, BackCurvesOvershootAndBounceStaysWithinRange) {
    // BackIn dips below 0 early on, BackOut rises above 1 late, by the 1.70158 overshoot's ~10%.
    EXPECT_LT(ApplyEase(Ease::BackIn, 0.2f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::BackOut, 0.8f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(ApplyEase(Ease::BounceOut, t), 0.0f);
        // The small allowance covers float rounding near the peaks, where the curve touches 1.
        EXPECT_LE(ApplyEase(Ease::BounceOut, t), 1.0f + 1e-6f);
    }
}

}  // namespace
