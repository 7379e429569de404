#pragma once
// What a table asks of and tells its delegate. Optional operations answer std::nullopt (or nullptr for views)
// unless overridden.
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/foundation/WeakTarget.h"

namespace tk {

class TableView;
class TableViewCell;

class TableViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TableViewDelegate() = default;

    virtual std::optional<qreal> heightForRowAtIndexPath(TableView *, const IndexPath &) { return std::nullopt; }
    virtual std::optional<qreal> heightForHeaderInSection(TableView *, int) { return std::nullopt; }
    virtual std::optional<qreal> heightForFooterInSection(TableView *, int) { return std::nullopt; }
    // The table takes ownership of the views it is given.
    virtual QWidget *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual QWidget *viewForFooterInSection(TableView *, int) { return nullptr; }
    virtual void willDisplayHeaderView(TableView *, QWidget *view, int section)
    {
        Q_UNUSED(view);
        Q_UNUSED(section);
    }
    virtual void willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
    virtual void didDeselectRowAtIndexPath(TableView *, const IndexPath &) {}
    virtual std::optional<QString> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *, const IndexPath &)
    {
        return std::nullopt;
    }
    virtual void scrollViewDidScroll(TableView *) {}
};

} // namespace tk
