#include "platform/ui/TableViewController.h"

namespace tk {

TableViewController::TableViewController(TableView::Style style, QObject *parent)
    : ViewController(parent), m_style(style)
{
}

TableView *TableViewController::tableView() { return qobject_cast<TableView *>(view()); }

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
    if (auto *table = qobject_cast<TableView *>(viewIfLoaded())) {
        for (const IndexPath &p : table->indexPathsForSelectedRows())
            table->deselectRowAtIndexPath(p, animated);
    }
}

} // namespace tk

#include "moc_TableViewController.cpp"
