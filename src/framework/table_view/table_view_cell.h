#pragma once

#include <any>

#include "platform/engine/component.h"

namespace OrventFramework {

// Base of the cells a TableView shows: the table hands a cell its item and index when the cell
// comes into view or is refreshed, and resets it when it scrolls out to wait for reuse. A cell type
// that overrides one SetData brings the other back into scope with `using TableViewCell::SetData;`.
class TableViewCell : public Engine::Component {
  public:
    ~TableViewCell() override = default;

    virtual void ResetStatus() {}
    virtual void SetData(const std::any& _data, int _index);
    virtual void SetData(const std::any& _data);

    // Lets the player scroll the table this cell is in, or holds it still (while the cell is dragged).
    void SetListViewStatus(bool _canMove);
};

}  // namespace OrventFramework
