/*
 * Shows a long item list as a scrolling grid while keeping cell objects only for the rows near the
 * viewport. SetData wipes the old state, measures a sample cell, sizes the content and subscribes
 * to scrolling. Each scroll then runs UpdateVisibility, which works out the visible index range,
 * compares it with the previous one, hides the cells that left and shows those that entered.
 * Hidden cells wait on a stack that TakeCell empties before it instantiates more. cellRTDict maps
 * each shown item index to its cell, and oldIndexes must stay in step with it for the comparison
 * to hold.
 */
#include "framework/table_view/table_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/table_view/table_view_cell.h"
#include "framework/utility/debug.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// A linear search is enough here, as the lists hold just the indices in or near the viewport.
bool Contains(const std::vector<int>& indexes, int index) {
    return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle by the time the routine resumes.
Engine::Routine AfterOneFrame(std::function<void()> action) {
    co_await Engine::NextFrame();
    action();
}

}  // namespace

void TableView::SetData(std::vector<std::any> itemDatas) {
    Clear(true);
    InitData(std::move(itemDatas));
}

// Only the data of shown cells is handed over again. Positions, content height and the visible
// range stay as they are, so a changed number of items needs SetData.
void TableView::Refresh() {
    for (const auto& [index, cell] : cellRTDict) {
        // The items may have shrunk since the cell was shown; it then keeps what it had.
        TableViewCell* behaviour = cell ? CellBehaviour(*cell) : nullptr;
        if (behaviour != nullptr && index < ItemCount()) {
            behaviour->SetData(baseDatas[static_cast<std::size_t>(index)], index);
        }
    }
}

void TableView::SetStatus(bool canMove) {
    if (scrollRect) {
        scrollRect->SetVertical(canMove);
    }
}

void TableView::JumpToIndex(int index) {
    StartRoutine(AfterOneFrame([this, index] {
        if (Engine::RectTransform* content = ContentRT()) {
            const Engine::Vector3 at = content->LocalPosition();
            content->SetLocalPosition({at.x, at.y - CellPosition(index).y - cellHeight * 0.5f, 0.0f});
        }
    }));
}

void TableView::JumpToPos(const Engine::Vector2& pos) {
    StartRoutine(AfterOneFrame([this, pos] {
        if (Engine::RectTransform* content = ContentRT()) {
            content->SetLocalPosition({pos.x, pos.y, 0.0f});
        }
    }));
}

Engine::Vector3 TableView::GetContentPos() const {
    const Engine::RectTransform* content = ContentRT();
    return content != nullptr ? content->LocalPosition() : Engine::Vector3(0.0f);
}

void TableView::Clear(bool _destrory) {
    if (_destrory) {
        for (auto& [index, cell] : cellRTDict) {
            if (cell) {
                GetWorld().Destroy(*cell);
            }
        }
        for (auto& cell : unUseCellRTStack) {
            if (cell) {
                GetWorld().Destroy(*cell);
            }
        }
        cellRTDict.clear();
        unUseCellRTStack.clear();
        oldIndexes.clear();
        newIndexes.clear();
        appearIndexes.clear();
        disAppearIndexes.clear();
        // Without the cancel, a scroll between this call and the next InitData would build cells
        // again for a table that was just emptied.
        _scrolled.Cancel();
        return;
    }
    for (auto& [index, cell] : cellRTDict) {
        if (cell) {
            ReleaseCell(*cell);
        }
    }
    cellRTDict.clear();
    // Forgotten, so the next scroll shows those items again.
    oldIndexes.clear();
}

void TableView::FixViewportOffset() {
    viewportOffsetUp = spacingY;
    viewportOffsetDowm = spacingY;
}

std::vector<int> TableView::ShownIndexes() const {
    std::vector<int> shown;
    for (const auto& [index, cell] : cellRTDict) {
        shown.push_back(index);
    }
    return shown;
}

Engine::GameObject* TableView::CellAt(int index) const {
    const auto found = cellRTDict.find(index);
    return found != cellRTDict.end() ? found->second.Get() : nullptr;
}

// Columns are centred around x = 0 and rows run downwards from the content's top. With 3 columns
// and widthX 100 the x values are -100, 0 and 100. With a cell height of 100, a centred pivot, and
// padding and spacing of 10, row 2 lies at y = -(50 + 10 + 2 * 110) = -280.
Engine::Vector2 TableView::CellPosition(int index) const {
    const int columns = std::max(lineCount, 1);
    const int row = index / columns;
    const int column = index % columns;
    // Truncation drops the fraction towards zero, so 2 columns of width 75 give -37 and 37 rather
    // than -37.5 and 37.5.
    const float x =
        std::trunc(widthX * (static_cast<float>(column) + 0.5f - static_cast<float>(columns) / 2.0f));
    const float y = -(pivotOffsetY + paddingUp + static_cast<float>(row) * (cellHeight + spacingY));
    return {x, y};
}

void TableView::InitData(std::vector<std::any> itemDatas) {
    baseDatas = std::move(itemDatas);
    cellCount = static_cast<int>(baseDatas.size());
    auto* scroll = GetGameObject().GetComponent<Engine::ScrollRect>();
    if (scroll == nullptr || scroll->Content() == nullptr) {
        Utility::Debug::LogFM("TableView.InitData.error ScrollRect or its content = null");
        return;
    }
    scrollRect = Engine::RefTo(*scroll);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    Engine::RectTransform& content = *scroll->Content();
    // Anchor and pivot are put at the top edge so that the content grows downwards and its
    // anchored y can be read as the distance scrolled, which CalculateIndexes depends on.
    content.SetAnchorMin({content.AnchorMin().x, 1.0f});
    content.SetPivot({content.Pivot().x, 1.0f});
    // The row height comes from a built cell, which then waits on the reuse stack.
    if (Engine::GameObject* sample = TakeCell()) {
        const Engine::RectTransform& rect = *sample->GetRectTransform();
        cellHeight = rect.Size().y;
        pivotOffsetY = rect.Pivot().y * cellHeight;
        sample->SetActive(false);
        unUseCellRTStack.push_back(Engine::RefTo(*sample));
    }
    FixViewportOffset();
    ApplyContentSize();
    UpdateVisibility();
    // Subscribed last, when cell height and content size are known, so a scroll event cannot run
    // the layout on half-built values.
    _scrolled = scroll->onValueChanged.Subscribe([this](Engine::Vector2) { UpdateVisibility(); });
}

int TableView::ItemCount() const {
    // Both cellCount and baseDatas are public and can be changed separately; the smaller one keeps
    // indexing within the vector.
    return std::min(cellCount, static_cast<int>(baseDatas.size()));
}

int TableView::RowCount() const {
    const int columns = std::max(lineCount, 1);
    // Rounds up so a partly filled last line gets its row: 7 items in 3 columns give (7 + 2) / 3 =
    // 3.
    return (cellCount + columns - 1) / columns;
}

void TableView::ApplyContentSize() {
    const auto rows = static_cast<float>(RowCount());
    // Spacing lies between rows only, hence one less than the row count: 3 rows of 100 with
    // padding and spacing of 10 give 10 + 300 + 20 + 10 = 340.
    contentWidth = paddingUp + cellHeight * rows + spacingY * (rows - 1.0f) + paddingDowm;
    ContentRT()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, contentWidth);
}

void TableView::UpdateVisibility() {
    if (ContentRT() == nullptr) {
        return;
    }
    // The order matters: the index lists drive the next two steps, and hiding before showing puts
    // the departing cells on the stack in time to be reused in the same pass.
    CalculateIndexes();
    HideCells();
    ShowCells();
    SortSiblings();
}

// Counts the whole rows above and below the widened viewport and keeps the rest. Take 20 rows of
// 100 with padding, spacing and offsets of 10, a 500 high viewport and y = 250: above, floor(240 /
// 110) = 2; below, floor(1450 / 110) = 13; so rows 2 to 6 are shown.
void TableView::CalculateIndexes() {
    const int rows = RowCount();
    const float rowPitch = cellHeight + spacingY;
    const float y = ContentRT()->AnchoredPosition().y;
    const float viewportHeight = ViewportRT()->Rect().height;

    const float top = y + viewportOffsetUp;
    // The pitch test avoids dividing by zero when no sample cell could be measured and the spacing
    // is 0.
    int first = top > 0.0f && rowPitch > 0.0f
                    ? static_cast<int>(std::floor((top - paddingUp - spacingY) / rowPitch))
                    : 0;
    // Dragging past either end can push the quotient below zero or beyond the last row, so it is
    // clamped to the real rows.
    first = std::max(std::min(first, rows), 0);
    const float bottom = contentWidth - y - (viewportHeight + viewportOffsetDowm);
    int hidden = bottom > 0.0f && rowPitch > 0.0f
                     ? static_cast<int>(std::floor((bottom - paddingDowm + spacingY) / rowPitch))
                     : 0;
    hidden = std::max(std::min(hidden, rows), 0);

    const int columns = std::max(lineCount, 1);
    newIndexes.clear();
    // The range is in whole rows, so the item count is checked too; otherwise a partly filled last
    // row would yield indices with no data.
    for (int index = columns * first; index < columns * (rows - hidden) && index < ItemCount(); ++index) {
        newIndexes.push_back(index);
    }
    appearIndexes.clear();
    for (int index : newIndexes) {
        if (!Contains(oldIndexes, index)) {
            appearIndexes.push_back(index);
        }
    }
    disAppearIndexes.clear();
    for (int index : oldIndexes) {
        if (!Contains(newIndexes, index)) {
            disAppearIndexes.push_back(index);
        }
    }
    oldIndexes = newIndexes;
}

void TableView::HideCells() {
    for (int index : disAppearIndexes) {
        const auto found = cellRTDict.find(index);
        if (found == cellRTDict.end()) {
            continue;
        }
        // Copied before the erase, which would leave a reference into the map dangling.
        const Engine::Ref<Engine::GameObject> cell = found->second;
        cellRTDict.erase(found);
        if (cell) {
            ReleaseCell(*cell);
        }
    }
}

void TableView::ShowCells() {
    for (int index : appearIndexes) {
        Engine::GameObject* cell = TakeCell();
        if (cell == nullptr) {
            return;
        }
        cellRTDict[index] = Engine::RefTo(*cell);
        cell->GetRectTransform()->SetAnchoredPosition(CellPosition(index));
        if (TableViewCell* behaviour = CellBehaviour(*cell)) {
            behaviour->SetData(baseDatas[static_cast<std::size_t>(index)], index);
        }
    }
}

void TableView::SortSiblings() {
    // Hiding cells does not disturb the order of those that remain, so the pass is needed only
    // when a cell was added.
    if (appearIndexes.empty()) {
        return;
    }
    // The map is ordered by index, so later items end up drawn above earlier ones.
    for (const auto& [index, cell] : cellRTDict) {
        if (cell) {
            cell->GetTransform().SetAsLastSibling();
        }
    }
}

Engine::GameObject* TableView::TakeCell() {
    // References to cells destroyed elsewhere are dropped on the way, so the loop ends with a
    // living cell or an empty stack.
    while (!unUseCellRTStack.empty()) {
        const Engine::Ref<Engine::GameObject> cell = unUseCellRTStack.back();
        unUseCellRTStack.pop_back();
        if (cell) {
            cell->SetActive(true);
            return cell.Get();
        }
    }
    Engine::GameObject* cell = GetWorld().GetResources().Instantiate(cellPrefab, ContentRT());
    if (cell == nullptr || cell->GetRectTransform() == nullptr) {
        Utility::Debug::LogFM("TableView.TakeCell.error no cell template " + cellPrefab);
        if (cell != nullptr) {
            GetWorld().Destroy(*cell);
        }
        return nullptr;
    }
    Engine::RectTransform& rect = *cell->GetRectTransform();
    // Anchored to the content's top edge, so the negative y values from CellPosition measure
    // downwards from there whatever the content's height.
    rect.SetAnchors({rect.AnchorMin().x, 1.0f}, {rect.AnchorMax().x, 1.0f});
    return cell;
}

// Every cell that leaves the view alive passes through here, which gives its behaviour the chance
// to reset before another item's data is set on it.
void TableView::ReleaseCell(Engine::GameObject& cell) {
    cell.SetActive(false);
    if (TableViewCell* behaviour = CellBehaviour(cell)) {
        behaviour->ResetStatus();
    }
    unUseCellRTStack.push_back(Engine::RefTo(cell));
}

TableViewCell* TableView::CellBehaviour(const Engine::GameObject& cell) {
    return cell.GetComponent<TableViewCell>();
}

Engine::RectTransform* TableView::ContentRT() const {
    return scrollRect ? scrollRect->Content() : nullptr;
}

Engine::RectTransform* TableView::ViewportRT() const {
    return scrollRect ? &scrollRect->Viewport() : nullptr;
}

}  // namespace OrventFramework
