/*
 * Gives a table cell its default data hooks and a way to switch the status of the table around it.
 */
#include "framework/table_view/table_view_cell.h"

#include "framework/table_view/table_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/scroll_rect.h"

namespace OrventFramework {

// Drops the index and calls the plain overload virtually, so a cell overriding only that one still
// gets its item.
void TableViewCell::SetData(const std::any& _data, int /*_index*/) {
    SetData(_data);
}

void TableViewCell::SetData(const std::any& /*_data*/) {}

void TableViewCell::SetListViewStatus(bool _canMove) {
    auto* scrollRect = GetGameObject().GetComponentInParent<Engine::ScrollRect>();
    if (scrollRect == nullptr) {
        return;
    }
    if (auto* tableView = scrollRect->GetGameObject().GetComponent<TableView>()) {
        tableView->SetStatus(_canMove);
    }
}

}  // namespace OrventFramework
