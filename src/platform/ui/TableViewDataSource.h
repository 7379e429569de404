#pragma once
// What a table asks of its data source. Optional operations answer std::nullopt ("not implemented") unless
// overridden; the table then uses its default.
#include <QString>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/foundation/WeakTarget.h"

namespace tk {

class TableView;
class TableViewCell;

class TableViewDataSource : public virtual fd::WeakTarget
{
public:
    enum class EditingStyle { None, Delete, Insert };

    virtual ~TableViewDataSource() = default;
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // Usually answers tableView->dequeueReusableCell(identifier, indexPath), filled in; nullptr gives an empty row.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;

    virtual std::optional<int> numberOfSectionsInTableView(TableView *) { return std::nullopt; }
    virtual std::optional<QString> titleForHeaderInSection(TableView *, int) { return std::nullopt; }
    virtual std::optional<QString> titleForFooterInSection(TableView *, int) { return std::nullopt; }
    // A row can be swiped to delete only when this answers true.
    virtual std::optional<bool> canEditRowAtIndexPath(TableView *, const IndexPath &) { return std::nullopt; }
    // The user confirmed an edit (the delete button after a swipe).
    virtual void commitEditingStyle(TableView *, EditingStyle, const IndexPath &) {}
};

} // namespace tk
