#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/scroll_rect.h"

namespace OrventFramework {

class TableViewCell;

// A recycling list on the vertical scroll view of its own object: items are laid out as a grid of
// `lineCount` cells per line, but only the cells inside the viewport (and a margin around it)
// exist; a cell that scrolls out is hidden and reused for the next item that scrolls in, so a list
// of thousands costs a screenful of cells.
class TableView final : public Engine::Component {
  public:
    std::vector<std::any> baseDatas;
    // The object template (by resource path) of a cell; its height and vertical pivot set the row
    // height and where a cell sits in its row.
    std::string cellPrefab;
    int lineCount = 1;
    int cellCount = 0;
    float paddingUp = 10.0f;
    float paddingDowm = 10.0f;
    float spacingY = 10.0f;
    float widthX = 100.0f;
    float viewportOffsetUp = 0.0f;
    float viewportOffsetDowm = 0.0f;

    // Replaces all items: every cell is destroyed and the table is built again.
    void SetData(std::vector<std::any> itemDatas);
    // Hands every cell on show its item again, after the items changed in place.
    void Refresh();
    // Switches vertical scrolling on or off.
    void SetStatus(bool canMove);
    // Next frame, moves the content so the row of `index` comes to the top.
    void JumpToIndex(int index);
    void JumpToPos(const Engine::Vector2& pos);
    Engine::Vector3 GetContentPos() const;
    // With `_destrory` every cell is destroyed and the table forgets everything; without, the cells
    // on show are only hidden for reuse.
    void Clear(bool _destrory = false);
    void FixViewportOffset();

    float ContentHeight() const { return contentWidth; }
    // The item indices with a cell on show, ascending.
    std::vector<int> ShownIndexes() const;
    // The cell object showing item `index`, or null.
    Engine::GameObject* CellAt(int index) const;
    // Where the cell of item `index` is placed, as an anchored position in the content.
    Engine::Vector2 CellPosition(int index) const;

  private:
    void InitData(std::vector<std::any> itemDatas);
    // The items that can be shown: cellCount, unless the list was shortened since.
    int ItemCount() const;
    int RowCount() const;
    void ApplyContentSize();
    void UpdateVisibility();
    void CalculateIndexes();
    void HideCells();
    void ShowCells();
    void SortSiblings();
    // A hidden cell, or a new one built from the template; null without a template.
    Engine::GameObject* TakeCell();
    void ReleaseCell(Engine::GameObject& cell);
    static TableViewCell* CellBehaviour(const Engine::GameObject& cell);
    // The scroll view's content and viewport, looked up each time so a destroyed one is never used.
    Engine::RectTransform* ContentRT() const;
    Engine::RectTransform* ViewportRT() const;

    Engine::Ref<Engine::ScrollRect> scrollRect;
    // The content's height; the field keeps the name it has always had.
    float contentWidth = 0.0f;
    float cellHeight = 0.0f;
    float pivotOffsetY = 0.0f;
    std::map<int, Engine::Ref<Engine::GameObject>> cellRTDict;
    std::vector<Engine::Ref<Engine::GameObject>> unUseCellRTStack;
    std::vector<int> oldIndexes;
    std::vector<int> newIndexes;
    std::vector<int> appearIndexes;
    std::vector<int> disAppearIndexes;
    Engine::Subscription _scrolled;
};

}  // namespace OrventFramework
