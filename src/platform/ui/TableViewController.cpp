/*
 * A controller whose view is a table that uses the controller as both its data source and its
 * delegate. Each time the view is about to appear, it deselects every selected row while
 * m_clearsSelection is set.
 */
#include "platform/ui/TableViewController.h"

namespace tk {

TableViewController::TableViewController(TableView::Style style, QObject *parent)
    : ViewController(parent), m_style(style)
{
}

namespace {
// The view is the table, or holds it as a direct child (a bar above it).
TableView *controllerTableOf(QWidget *view)
{
    if (auto *table = qobject_cast<TableView *>(view))
        return table;
    // Searches direct children only, so a table nested deeper is not found; a null view gives
    // nullptr.
    return view ? view->findChild<TableView *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

TableView *TableViewController::tableView() { return controllerTableOf(view()); }

void TableViewController::loadView()
{
    auto *table = new TableView(m_style);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

void TableViewController::aboutToAppear(bool animated)
{
    if (!m_clearsSelection)
        return;
    if (auto *table = controllerTableOf(viewIfLoaded())) {
        // indexPathsForSelectedRows returns a copy, so deselecting inside the loop does not
        // disturb the iteration.
        for (const IndexPath &p : table->indexPathsForSelectedRows())
            table->deselectRowAtIndexPath(p, animated);
    }
}

} // namespace tk

#include "moc_TableViewController.cpp"
