#pragma once
// Base of the screens that build their table from `cellIdArray`, a list of row class names (each name is also
// the row's reuse identifier; a name may stand more than once). It registers the row classes, sets the table up
// (automatic row height, estimate 44, no separator lines), counts one section of rows, dequeues each row by its
// name, looks after the navigation bar and toolbar on every appearance (barLook()), and owns the screen's managers
// (calls()), which are cancelled when the screen goes. A screen states only what differs:
//   makeCellIdArray()          its rows;
//   configureCell()            what a row gets (delegate, model) each time it is asked for;
//   configTableView()          extra registrations or another estimate (call the base first);
//   cellFor<T>() / cellForClass<T>()  the kept row of a class, made now when it is off screen;
//   dataRowCount() / dataCellClass() / configureDataCell()  rows from data (a list's waybills) below the listed
//                              rows, which are then its header rows; a TNPagedList binds to them in a few lines;
//   makeTopBar()               a bar above the table that does not scroll with it (a list's filter bar).
#include <QPointer>
#include <QString>
#include <QStringList>

#include "net/TNCalls.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableViewController.h"
#include "util/TNViewController.h"

namespace tk {
class FormModel;
}

class TNTableViewController : public tk::TableViewController
{
    Q_OBJECT
public:
    // What each appearance does to the navigation controller's bars (the one look of every screen).
    using BarLook = TNViewController::BarLook;

    explicit TNTableViewController(QObject *parent = nullptr)
        : TNTableViewController(tk::TableView::Style::Plain, parent)
    {
    }
    explicit TNTableViewController(tk::TableView::Style style, QObject *parent = nullptr);
    ~TNTableViewController() override;

    // The rows, made on first access by makeCellIdArray(); a screen may change them (then reloadData()).
    const QStringList &cellIdArray() const;
    void setCellIdArray(const QStringList &names);
    // Row of the first occurrence of `className`, or -1.
    int rowOfCellId(const QString &className) const;

    // The kept row of the first occurrence of `className` in cellIdArray(), section 0, made now when it was not
    // made yet (also off screen); nullptr when the name is not listed or the row is of another class.
    template <class T = tk::TableViewCell>
    T *cellFor(const QString &className)
    {
        return qobject_cast<T *>(keptCell(className));
    }
    // The same, for the row listed under T's own class name.
    template <class T>
    T *cellForClass()
    {
        return cellFor<T>(QString::fromLatin1(T::staticMetaObject.className()));
    }

    // A view laid over the navigation toolbar while the screen is on screen (a "新建联系人" button): shown with
    // the toolbar on each appearance, taken out with the toolbar hidden (`hiding`) on each disappearance. The
    // screen owns it.
    enum class ToolbarHiding { Instant, Animated, AsDisappearance };
    QWidget *toolbarContent() const { return m_toolbarContent; }
    void setToolbarContent(QWidget *view, ToolbarHiding hiding = ToolbarHiding::Instant);
    // The toolbar content as a T, made by `make` and lent the first time it is asked for.
    template <class T, class Make>
    T *toolbarContentAs(Make make, ToolbarHiding hiding = ToolbarHiding::Instant)
    {
        if (auto *view = qobject_cast<T *>(toolbarContent()))
            return view;
        T *view = make();
        setToolbarContent(view, hiding);
        return view;
    }
    // Pushes `screen` on this screen's navigation stack (deleted when there is none); answers whether it was pushed.
    bool push(tk::ViewController *screen, bool animated = true);
    // The screen's form, made on first use and filled by configForm(). A row handed out whose name is an entry of
    // the form is bound to it by its text field: the form is bound by row name.
    tk::FormModel *form();

    // Until setBarLook() each appearance shows the navigation bar and leaves the rest (BarLook's defaults); the
    // plain TNViewController differs: it leaves the bars as they are.
    BarLook barLook() const { return m_barLook; }
    // A translucent look also lays the screen under the bar (edgesForExtendedLayout() with the top edge).
    void setBarLook(const BarLook &look);

    TNCalls &calls() { return m_calls; }

    // The listed rows, then dataRowCount() rows from data.
    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    // Dequeues a listed row by its name in cellIdArray() and hands it to configureCell(); below them dataCell().
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    // Rows of cellIdArray() above the rows from data.
    int headerRowCount() const { return int(cellIdArray().size()); }
    // The data row (from 0) at `indexPath`; -1 for a listed row or none.
    int dataRowOf(const tk::IndexPath &indexPath) const;
    // The bar makeTopBar() made above the table; nullptr when the table is the whole view.
    QWidget *topBar() const { return m_topBar; }

protected:
    virtual QStringList makeCellIdArray() const { return {}; }
    // Called for every row cellForRowAtIndexPath() hands out, kept or new, with its name.
    virtual void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath);
    // Adds the form's entries, named as the rows they are bound to.
    virtual void configForm(tk::FormModel *form) { Q_UNUSED(form); }
    // Rows from data under the listed ones (none by default) and the cell of the data row `row` (from 0): by
    // default a row of dataCellClass() (registered by configTableView(), which then lets cells that scroll off
    // serve other rows) handed to configureDataCell(), which fills it completely: a reused cell shows no other
    // row's data.
    virtual int dataRowCount() const { return 0; }
    virtual tk::TableViewCell *dataCell(tk::TableView *tableView, const tk::IndexPath &indexPath, int row);
    virtual QString dataCellClass() const { return {}; }
    virtual void configureDataCell(tk::TableViewCell *cell, int row)
    {
        Q_UNUSED(cell);
        Q_UNUSED(row);
    }
    // A bar laid above the table, made once with the view: the view is then the bar over the table, which fills
    // the rest and scrolls alone. None by default (the table is the view).
    virtual QWidget *makeTopBar() { return nullptr; }
    // Row estimate, separators, row registration; called from viewDidLoad().
    virtual void configTableView();
    // Registers each class under its own name (class registry names).
    void registerCellClasses(const QStringList &classNames);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    tk::TableViewCell *keptCell(const QString &className);

    mutable QStringList m_cellIdArray;
    mutable bool m_cellIdArrayMade = false;
    BarLook m_barLook{.navigationBar = BarLook::Show::Shown};
    QPointer<QWidget> m_toolbarContent;
    QPointer<QWidget> m_topBar;
    ToolbarHiding m_toolbarHiding = ToolbarHiding::Instant;
    tk::FormModel *m_form = nullptr;
    // Last member: cancelled and gone before anything else of this base. It shows failures with the screen's
    // failureText as the UI's error message.
    TNCalls m_calls;
};
