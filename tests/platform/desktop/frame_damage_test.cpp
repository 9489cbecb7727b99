/*
 * Checks which parts of a frame have to be redrawn and which interface elements can be dropped
 * because an opaque one hides them. FrameDamage remembers the frame it was last given, so a test
 * first calls Update to set the reference and reads the changed regions from a later call.
 * DropCovered edits the draw list in place and returns a background colour when a cover fills the
 * whole frame. Coalesce joins rectangles until no more than the given number remain. Elements are
 * placed with y up, while damage regions count rows from the top.
 */
#include "platform/desktop/frame_damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/interface_cover.h"

namespace Desktop {
namespace {

constexpr glm::ivec2 kSize{200, 100};

// A plain image whose rectangle runs from (x, y) up and right, in interface pixels (y up).
Engine::UIDrawElement Box(float x, float y, float width, float height,
                          Engine::Color color = Engine::Color::White()) {
    Engine::UIDrawElement element;
    element.screenRect = {x, y, width, height};
    element.screenCorners = {Engine::Vector2(x, y), Engine::Vector2(x, y + height),
                             Engine::Vector2(x + width, y + height), Engine::Vector2(x + width, y)};
    element.color = color;
    return element;
}

// Puts the elements on one canvas in drawing order, so a later one lies above an earlier one.
Engine::UIDrawList Overlay(std::vector<Engine::UIDrawElement> elements) {
    Engine::UIDrawList list;
    list.canvases.emplace_back().elements = std::move(elements);
    return list;
}

// True only when a single region holds all of inner; a rectangle split between two regions does
// not count.
bool Covers(const std::vector<PixelRect>& regions, const PixelRect& inner) {
    for (const PixelRect& region : regions) {
        if (PixelRect::Intersect(region, inner) == inner) {
            return true;
        }
    }
    return false;
}

TEST(FrameDamageTest, FirstFrameIsWholeAndAnUnchangedOneIsNothing) {
    FrameDamage damage;
    const Engine::UIDrawList list = Overlay({Box(10, 10, 20, 20)});
    EXPECT_EQ(damage.Update(kSize, {}, {}, list), std::vector<PixelRect>{PixelRect::Whole(kSize)});
    EXPECT_TRUE(damage.Update(kSize, {}, {}, list).empty());
    // After Invalidate even an identical frame is damaged whole, as it is after a change of size
    // below.
    damage.Invalidate();
    EXPECT_EQ(damage.Update(kSize, {}, {}, list), std::vector<PixelRect>{PixelRect::Whole(kSize)});
    EXPECT_EQ(damage.Update({100, 100}, {}, {}, list), std::vector<PixelRect>{PixelRect::Whole({100, 100})});
    EXPECT_EQ(damage.Update({100, 100}, glm::vec4(1.0f), {}, list),
              std::vector<PixelRect>{PixelRect::Whole({100, 100})})
        << "a new background";
}

// Rows of the frame count from the top: an element 10 px above the bottom of a 100 px frame ends
// at row 90.
TEST(FrameDamageTest, AMovedElementDamagesWhereItWasAndWhereItIs) {
    FrameDamage damage;
    damage.Update(kSize, {}, {}, Overlay({Box(10, 10, 20, 20), Box(150, 60, 20, 20)}));
    const std::vector<PixelRect> regions =
        damage.Update(kSize, {}, {}, Overlay({Box(40, 10, 20, 20), Box(150, 60, 20, 20)}));
    // The top row is 100 - 10 - 20 = 70. The still box at y 60 starts at row 100 - 60 - 20 = 20 in
    // the same way.
    EXPECT_TRUE(Covers(regions, {10, 70, 20, 20}));
    EXPECT_TRUE(Covers(regions, {40, 70, 20, 20}));
    for (const PixelRect& region : regions) {
        EXPECT_TRUE(PixelRect::Intersect(region, {150, 20, 20, 20}).Empty())
            << "the still element is not redrawn";
    }
}

TEST(FrameDamageTest, ElementsThatComeOrGoDamageOnlyTheirPlaces) {
    FrameDamage damage;
    const Engine::UIDrawElement left = Box(10, 10, 20, 20);
    const Engine::UIDrawElement right = Box(150, 10, 20, 20);
    damage.Update(kSize, {}, {}, Overlay({left, right}));
    // The new element goes in the middle of the list and shifts the right one from index 1 to 2.
    // Comparing elements by index alone would damage the right one too.
    const std::vector<PixelRect> added =
        damage.Update(kSize, {}, {}, Overlay({left, Box(80, 60, 10, 10), right}));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(Covers(added, {80, 30, 10, 10}));
    // The element covers 100 pixels, so the limit allows some margin around it but no large
    // excess.
    EXPECT_LT(added.front().Area(), 400);
    const std::vector<PixelRect> removed = damage.Update(kSize, {}, {}, Overlay({left, right}));
    EXPECT_EQ(removed, added);
}

TEST(FrameDamageTest, ChangesOverMuchOfTheFrameRedrawItWhole) {
    FrameDamage damage;
    damage.Update(kSize, {}, {}, Overlay({Box(0, 0, 150, 100)}));
    // The recoloured box covers 15000 of the 20000 pixels, and the answer is the whole frame
    // instead of the box's own rectangle.
    EXPECT_EQ(damage.Update(kSize, {}, {}, Overlay({Box(0, 0, 150, 100, Engine::Color::Black())})),
              std::vector<PixelRect>{PixelRect::Whole(kSize)});
}

TEST(FrameDamageTest, AMovingMeshDamagesItsScreenBounds) {
    FrameDamage damage;
    CameraView view;  // clip space straight onto the frame: the unit cube spans half of it
    MeshDraw draw;
    // Copies of the view passed to Update still carry this pointer to the local one, which lives
    // until the test ends.
    draw.source = &view;
    view.draws = {draw};
    damage.Update(kSize, {}, {view}, {});
    EXPECT_TRUE(damage.Update(kSize, {}, {view}, {}).empty());
    // Column 3 is the translation. The 200 px width spans 2 units of clip space, so 0.5 moves the
    // cube 50 px, from columns 50 to 150 over to 100 to 200.
    view.draws.front().instance.model[3] = glm::vec4(0.5f, 0.0f, 0.0f, 1.0f);
    const std::vector<PixelRect> regions = damage.Update(kSize, {}, {view}, {});
    EXPECT_TRUE(Covers(regions, {50, 25, 100, 50}));
    EXPECT_TRUE(Covers(regions, {100, 25, 100, 50}));
}

TEST(InterfaceCoverTest, OpaquePlainElementsHideWhatTheyCoverEntirely) {
    struct Case {
        const char* name;
        Engine::UIDrawElement cover;
        // Elements left of three: 3 when nothing is hidden, 2 when the lowest box goes, and 1 when
        // the cover goes as well and becomes the background.
        std::size_t kept;
    };
    Engine::UIDrawElement rounded = Box(0, 0, 200, 100);
    // The curves take up the lowest and highest 40 rows, so between y 40 and 60 the cover has its
    // full width. The box below it spans 45 to 55 and is hidden.
    rounded.cornerRadius = 40.0f;
    Engine::UIDrawElement pictured = Box(0, 0, 200, 100);
    pictured.sprite = Engine::Sprite::FromEmoji("star", "⭐");
    Engine::UIDrawElement cut = Box(0, 0, 200, 100);
    cut.fillAmount = 0.5f;
    // A cover of the whole frame goes too: the frame is cleared to its colour.
    const std::vector<Case> cases = {
        {"opaque over the whole frame", Box(0, 0, 200, 100, Engine::Color::Black()), 1},
        {"translucent", Box(0, 0, 200, 100, {1.0f, 1.0f, 1.0f, 0.9f}), 3},
        {"pictured", pictured, 3},
        {"cut by its fill", cut, 3},
        {"rounded, over the middle rows", rounded, 2},
        {"smaller than what is below", Box(20, 20, 20, 20), 3},
    };
    for (const Case& test : cases) {
        // The cover lies between a box below and a box above; x = 100 identifies the upper one in
        // the check that it stays.
        Engine::UIDrawList list = Overlay({Box(10, 45, 10, 10), test.cover, Box(100, 40, 10, 10)});
        const std::optional<Engine::Color> background = DropCovered(list, {}, kSize);
        ASSERT_EQ(list.canvases.front().elements.size(), test.kept) << test.name;
        EXPECT_EQ(list.canvases.front().elements.back().screenRect.x, 100.0f)
            << test.name << ": what is above stays";
        EXPECT_EQ(background.has_value(), test.kept == 1) << test.name;
    }
}

TEST(InterfaceCoverTest, ARoundedCoverHidesOnlyWhatLiesInsideItsCurve) {
    // The corner's curve is centred on (50, 50) with radius 50. The first box's nearest corner,
    // (14, 14), is about 51 away and so outside; the second box's farthest, (30, 30), is about 28
    // away and inside.
    Engine::UIDrawElement hill = Box(0, 0, 200, 100);
    hill.cornerRadius = 50.0f;
    Engine::UIDrawList list = Overlay({Box(4, 4, 10, 10), Box(30, 30, 10, 10), hill});
    DropCovered(list, {}, kSize);
    ASSERT_EQ(list.canvases.front().elements.size(), 2u);
    EXPECT_EQ(list.canvases.front().elements.front().screenRect.x, 4.0f) << "the cut-away corner shows it";
}

TEST(InterfaceCoverTest, ACoverHidesEarlierCanvasesButNotLaterOnes) {
    Engine::UIDrawList list;
    list.canvases.emplace_back().elements = {Box(10, 10, 20, 20)};
    list.canvases.emplace_back().elements = {Box(0, 0, 200, 100)};
    // The same box as on the first canvas, so only its later place in the list keeps it.
    list.canvases.emplace_back().elements = {Box(10, 10, 20, 20)};
    EXPECT_EQ(DropCovered(list, {}, kSize), Engine::Color::White());
    EXPECT_TRUE(list.canvases[0].elements.empty());
    EXPECT_TRUE(list.canvases[1].elements.empty()) << "the cover becomes the background";
    EXPECT_EQ(list.canvases[2].elements.size(), 1u);
}

TEST(PixelRectTest, CoalesceJoinsOverlapsThenTheClosestAndVeryManyIntoOne) {
    // The limit of 6 is not exceeded, yet the two overlapping rectangles still become one of 15 x
    // 15 and the empty one is dropped.
    const std::vector<PixelRect> joined = Coalesce({{0, 0, 10, 10}, {5, 5, 10, 10}, {50, 50, 5, 5}, {}}, 6);
    EXPECT_EQ(joined, (std::vector<PixelRect>{{0, 0, 15, 15}, {50, 50, 5, 5}}));
    // Two clusters far apart stay apart: joining inside each takes in the fewest new pixels.
    const std::vector<PixelRect> clusters{{0, 0, 5, 5}, {10, 0, 5, 5}, {500, 500, 5, 5}, {510, 500, 5, 5}};
    // Each join turns two 25 pixel squares into 75 pixels, adding 25. A join across the clusters
    // would add far more.
    EXPECT_EQ(Coalesce(clusters, 2), (std::vector<PixelRect>{{0, 0, 15, 5}, {500, 500, 15, 5}}));
    std::vector<PixelRect> apart;
    // One rectangle more than kMostToPair gives a single bounding box, though the limit of 6 would
    // allow more. The last one starts at 20 * kMostToPair and is 5 wide, which gives the expected
    // width.
    for (int i = 0; i < static_cast<int>(kMostToPair) + 1; ++i) {
        apart.push_back({i * 20, 0, 5, 5});
    }
    EXPECT_EQ(Coalesce(apart, 6),
              (std::vector<PixelRect>{{0, 0, 20 * static_cast<int>(kMostToPair) + 5, 5}}));
}

}  // namespace
}  // namespace Desktop
