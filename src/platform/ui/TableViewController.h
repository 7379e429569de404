#pragma once
// A screen whose view is a table (or holds it as a direct child, under a bar); it is the table's data source and
// delegate. Subclasses override the data
// source and delegate operations they need.
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace tk {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TableViewController(QObject *parent = nullptr) : TableViewController(TableView::Style::Plain, parent) {}
    explicit TableViewController(TableView::Style style, QObject *parent = nullptr);

    TableView *tableView();
    TableView::Style tableViewStyle() const { return m_style; }

    // Selections are cleared each time the screen appears (the default), or kept.
    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool clears) { m_clearsSelection = clears; }

    int numberOfRowsInSection(TableView *, int) override { return 0; }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override { return nullptr; }

protected:
    void loadView() override;
    void aboutToAppear(bool animated) override;

private:
    TableView::Style m_style;
    bool m_clearsSelection = true;
};

} // namespace tk
