/*
 * Exercises a scrolling table that builds cells just for the rows in view and reuses those that
 * leave it. Setting data fixes the content height and fills the first cells; afterwards a frame
 * compares the content's position with the viewport and moves cells to the rows that came in.
 * Scrolling is simulated by placing the content and ticking once. The tests tell reuse from
 * rebuilding by counting how often the cell template runs.
 */
#include "framework/table_view/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/table_view/table_view_cell.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// Remembers what the table handed it.
class RecordingCell final : public TableViewCell {
  public:
    using TableViewCell::SetData;

    void SetData(const std::any& _data, int _index) override {
        value = std::any_cast<int>(_data);
        index = _index;
        ++setDataCalls;
    }
    // Called when a cell is taken over for another item, so that state left by the old item can be
    // cleared.
    void ResetStatus() override { ++resets; }

    int value = -1;
    int index = -1;
    int setDataCalls = 0;
    int resets = 0;
};

// The offset makes values differ from indexes, so a cell given its index in place of its item
// would be noticed.
std::vector<std::any> Items(int count, int offset = 0) {
    std::vector<std::any> items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(i + offset);
    }
    return items;
}

// A 400 x 300 scroll view whose cells are 100 x 100 with a centred pivot; defaults otherwise
// (paddings and spacing 10, columns 100 apart).
class TableViewTest : public testing::Test {
  protected:
    TableViewTest() {
        // The table obtains its cells through this template, so _built counts real constructions
        // and stays unchanged when a cell is reused.
        _world.GetResources().RegisterTemplate(
            "Cells/Item", [this](Engine::World& world, Engine::Transform* parent) -> Engine::GameObject& {
                ++_built;
                Engine::GameObject& cell = world.CreateUIObject("Cell", parent);
                cell.GetRectTransform()->SetSizeDelta({100.0f, 100.0f});
                cell.AddComponent<RecordingCell>();
                return cell;
            });
        Engine::GameObject& canvas = _world.CreateUIObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& view = _world.CreateUIObject("ScrollView", &canvas.GetTransform());
        view.GetRectTransform()->SetSizeDelta({400.0f, 300.0f});
        _scroll = &view.AddComponent<Engine::ScrollRect>();
        // Without inertia the content stays where a test puts it instead of drifting on over later
        // frames.
        _scroll->SetInertia(false);
        Engine::GameObject& content = _world.CreateUIObject("Content", &view.GetTransform());
        // Anchored and pivoted at its top edge, the content scrolls down with a growing y, and row
        // offsets can be measured from 0 at the top. Its height starts at 0 because the table sets
        // it.
        content.GetRectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content.GetRectTransform()->SetPivot({0.5f, 1.0f});
        content.GetRectTransform()->SetSizeDelta({400.0f, 0.0f});
        _scroll->SetContent(content.GetRectTransform());
        _table = &view.AddComponent<TableView>();
        // Set before the first tick, so the table already knows its cell when it starts.
        _table->cellPrefab = "Cells/Item";
        _world.Tick(1.0f / 60.0f);
    }

    Engine::RectTransform& Content() const { return *_scroll->Content(); }
    // Dereferences without a check, so it may be used just for indexes that are on show.
    RecordingCell& CellOf(int index) const { return *_table->CellAt(index)->GetComponent<RecordingCell>(); }
    void ScrollTo(float y) {
        Content().SetAnchoredPosition({0.0f, y});
        _world.Tick(1.0f / 60.0f);
    }

    Engine::World _world;
    Engine::ScrollRect* _scroll = nullptr;
    TableView* _table = nullptr;
    int _built = 0;
};

TEST_F(TableViewTest, ContentHeightAndCellPlacesFollowTheGrid) {
    _table->lineCount = 4;
    _table->SetData(Items(25));
    EXPECT_FLOAT_EQ(_table->ContentHeight(), 10.0f + 7 * 100.0f + 6 * 10.0f + 10.0f)
        << "25 items in 4 columns: 7 rows";
    EXPECT_FLOAT_EQ(Content().Size().y, _table->ContentHeight());
    // Item 24 is column 0 of row 6: x is (0 - 1.5) * 100 = -150, and y is half a cell, the top
    // padding and six steps of 110, together 720 down. Item 3 below is the last column of row 0,
    // mirrored at +150.
    EXPECT_EQ(_table->CellPosition(24), Engine::Vector2(-150.0f, -(50.0f + 10.0f + 6 * 110.0f)));
    EXPECT_EQ(_table->CellPosition(3), Engine::Vector2(150.0f, -60.0f));

    _table->lineCount = 3;
    _table->SetData(Items(3));
    EXPECT_EQ(_table->CellPosition(0).x, -100.0f) << "odd column counts centre on x = 0 too";
    _table->lineCount = 1;
    _table->SetData(Items(3));
    // Three rows in one column: 10 + 300 + 20 + 10.
    EXPECT_FLOAT_EQ(_table->ContentHeight(), 340.0f);

    _table->SetData({});
    // No rows still give a height: the formula counts minus one gap, 10 + 0 - 10 + 10 = 10.
    EXPECT_FLOAT_EQ(_table->ContentHeight(), 10.0f);
    EXPECT_TRUE(_table->ShownIndexes().empty());
}

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
    _table->SetData(Items(10, 100));
    // Rows cover 10 to 110, 120 to 220 and 230 to 330, so the third is partly inside the 300 high
    // viewport and needs a cell too.
    ASSERT_EQ(_table->ShownIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(_built, 3) << "the cell built to measure the row is reused";
    EXPECT_EQ(CellOf(2).value, 102);
    EXPECT_EQ(_table->CellAt(1)->GetRectTransform()->AnchoredPosition(), Engine::Vector2(0.0f, -170.0f));
    Engine::GameObject* first = _table->CellAt(0);

    // One row plus spacing, plus the viewport's margin, moves the window down by one row.
    ScrollTo(120.0f);
    ASSERT_EQ(_table->ShownIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(_built, 3);
    // The cell that left at the top now serves row 3; the same object was moved, refilled and
    // reset once.
    EXPECT_EQ(_table->CellAt(3), first);
    EXPECT_EQ(CellOf(3).value, 103);
    EXPECT_EQ(CellOf(3).resets, 1);
    EXPECT_TRUE(first->ActiveSelf());

    // Later items are drawn above earlier ones.
    std::vector<int> drawn;
    // Children are drawn in order, so the reused cell must also move to the end of the list.
    // Inactive children are spare cells and are skipped.
    for (Engine::Transform* child : Content().Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            drawn.push_back(child->GetGameObject().GetComponent<RecordingCell>()->index);
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));

    // The very bottom: the height is 1110, so the view covers 810 to 1110. Row 6 ends at 770 and
    // is out, while row 7 reaches from 780 to 880 and is still partly in.
    ScrollTo(_table->ContentHeight() - 300.0f);
    EXPECT_EQ(_table->ShownIndexes(), (std::vector<int>{7, 8, 9}));
    EXPECT_LE(_built, 4);
}

TEST_F(TableViewTest, RefreshHandsOnlyTheCellsOnShowTheirItemsAgain) {
    _table->SetData(Items(10));
    // Replacing the list directly changes nothing on screen until Refresh passes the items on.
    _table->baseDatas = Items(10, 50);
    _table->Refresh();
    for (int index : _table->ShownIndexes()) {
        EXPECT_EQ(CellOf(index).value, 50 + index);
        // Once from SetData and once from Refresh, so no cell is filled twice for the same change.
        EXPECT_EQ(CellOf(index).setDataCalls, 2);
    }
    ScrollTo(_table->ContentHeight() - 300.0f);
    EXPECT_EQ(CellOf(9).value, 59) << "items scrolled in later read the changed list";

    // A list shortened in place: cells past its end keep what they show, and no row past it appears.
    _table->baseDatas.resize(8);
    _table->Refresh();
    EXPECT_EQ(CellOf(9).value, 59);
    // One unit off the previous position, so that the table sees a scroll and works out its rows
    // again. Rows 8 and 9 lie in view but have no items any more, so 7 alone remains.
    ScrollTo(_table->ContentHeight() - 301.0f);
    EXPECT_EQ(_table->ShownIndexes(), (std::vector<int>{7}));
}

TEST_F(TableViewTest, JumpingBringsTheRowToTheTopOneFrameLater) {
    _table->SetData(Items(20));
    // Later positions are compared with this one, so the test does not depend on where the content
    // rests at first.
    const float top = _table->GetContentPos().y;
    _table->JumpToIndex(5);
    EXPECT_FLOAT_EQ(_table->GetContentPos().y, top);
    _world.Tick(1.0f / 60.0f);
    // The centre of row 5 lies at 10 + 5 * 110 + 50 = 610. Taking off half a cell gives 560, the
    // row's upper edge.
    EXPECT_FLOAT_EQ(_table->GetContentPos().y, top + 610.0f - 50.0f)
        << "row 5 starts 610 down, half a row above its centre";
    // The first tick moved the content; this one lets the cells follow the new position.
    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(_table->ShownIndexes().front(), 5);

    _table->JumpToPos({0.0f, top});
    _world.AdvanceFrames(2);
    EXPECT_EQ(_table->ShownIndexes().front(), 0);
}

TEST_F(TableViewTest, ClearingAndReplacingData) {
    _table->SetData(Items(10));
    // Collected beforehand, because after Clear the table no longer lists these cells by index.
    // They are hidden and not destroyed, so the pointers stay valid.
    std::vector<Engine::GameObject*> shown;
    for (int index : _table->ShownIndexes()) {
        shown.push_back(_table->CellAt(index));
    }
    _table->Clear();
    EXPECT_TRUE(_table->ShownIndexes().empty());
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](auto* cell) { return cell->ActiveSelf(); }));
    // A single unit is enough to count as a scroll. The build count below stays at 3, so the
    // hidden cells were taken back.
    ScrollTo(1.0f);
    EXPECT_EQ(_table->ShownIndexes(), (std::vector<int>{0, 1, 2}))
        << "hidden cells come back on the next scroll";
    EXPECT_EQ(_built, 3);

    _table->SetData(Items(2));
    // The old cells are destroyed at the end of a frame, so the children are counted after it.
    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(Content().Children().size(), 2u) << "the old cells are destroyed";
    EXPECT_EQ(_table->cellCount, 2);
}

TEST_F(TableViewTest, ACellCanHoldItsListStill) {
    _table->SetData(Items(10));
    // A cell reaches the scroll view of its own table and switches both directions off, for
    // instance while it handles a drag itself; passing true lets the list scroll again.
    CellOf(0).SetListViewStatus(false);
    EXPECT_FALSE(_scroll->Vertical());
    EXPECT_FALSE(_scroll->Horizontal());
    CellOf(0).SetListViewStatus(true);
    EXPECT_TRUE(_scroll->Vertical());
}

}  // namespace
}  // namespace OrventFramework
