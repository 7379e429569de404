/*
 * Base for table screens whose section 0 is a fixed list of header cells, named by class, followed
 * by rows drawn from data. The controller registers, builds and configures both kinds of row
 * through hooks such as makeCellIdArray, dataRowCount, dataCellClass and configureDataCell. It can
 * wrap the table under a top bar, carry content into the navigation toolbar while it shows, and
 * apply a bar look on each appearance. It also binds header cells' line edits to a form made on
 * first use.
 */
#include "ui/TNTableViewController.h"

#include <algorithm>

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/Anchor.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNViewController.h"

TNTableViewController::TNTableViewController(tk::TableView::Style style, QObject *parent)
    : tk::TableViewController(style, parent), m_calls(&TNUIUtils::showErrorMsg)
{
}

TNTableViewController::~TNTableViewController()
{
    // Pending calls are cancelled first, before the toolbar content and the form bindings are torn
    // down.
    m_calls.cancelAll();
    delete m_toolbarContent.data(); // the toolbar may hold it
    if (m_form)
        m_form->unbindAll(); // the rows' fields go with the table
}

tk::FormModel *TNTableViewController::form()
{
    // The form is made on first use and configured once; until then no header cell is bound.
    if (!m_form) {
        m_form = new tk::FormModel(this);
        configForm(m_form);
    }
    return m_form;
}

void TNTableViewController::setToolbarContent(QWidget *view, ToolbarHiding hiding)
{
    m_toolbarHiding = hiding;
    if (m_toolbarContent == view)
        return;
    // A replaced view is deleted; the new one stays hidden until the screen appears.
    delete m_toolbarContent.data();
    m_toolbarContent = view;
    if (view)
        view->hide();
}

bool TNTableViewController::push(tk::ViewController *screen, bool animated)
{
    return TNViewController::push(this, screen, animated);
}

const QStringList &TNTableViewController::cellIdArray() const
{
    // The list is made once from makeCellIdArray and cached; setCellIdArray marks it as made, so a
    // list that was set is never replaced by it.
    if (!m_cellIdArrayMade) {
        m_cellIdArray = makeCellIdArray();
        m_cellIdArrayMade = true;
    }
    return m_cellIdArray;
}

void TNTableViewController::setCellIdArray(const QStringList &names)
{
    m_cellIdArray = names;
    m_cellIdArrayMade = true;
}

void TNTableViewController::setBarLook(const BarLook &look)
{
    m_barLook = look;
    TNViewController::layOutForBarLook(this, look);
}

int TNTableViewController::rowOfCellId(const QString &className) const { return cellIdArray().indexOf(className); }

tk::TableViewCell *TNTableViewController::keptCell(const QString &className)
{
    const int row = rowOfCellId(className);
    if (row < 0)
        return nullptr;
    return tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0));
}

void TNTableViewController::loadView()
{
    tk::TableViewController::loadView();
    QWidget *bar = makeTopBar();
    // Without a top bar the table stays the root view.
    if (!bar)
        return;
    QWidget *table = viewIfLoaded();
    auto *root = new tk::View;
    root->setBackgroundColor(TNUIColors::pageBackground());
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(table, 1);
    m_topBar = bar;
    setView(root);
}

void TNTableViewController::viewDidLoad()
{
    tk::TableViewController::viewDidLoad();
    configTableView();
}

void TNTableViewController::configTableView()
{
    tk::TableView *table = tableView();
    // Rows size themselves, with 44 points as the estimate.
    table->setRowHeight(tk::TableView::kAutomaticDimension);
    table->setEstimatedRowHeight(44);
    table->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    registerCellClasses(cellIdArray());
    // Rows of a class from data: cells that scroll off serve other rows.
    if (const QString cellClass = dataCellClass(); !cellClass.isEmpty()) {
        registerCellClasses({cellClass});
        table->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    }
}

void TNTableViewController::registerCellClasses(const QStringList &classNames)
{
    tk::TableView *table = tableView();
    for (const QString &name : classNames) {
        // Names already registered are skipped, so a data class that is also a header class, or a
        // repeated name, is registered once.
        if (!table->isRegistered(name))
            table->registerClass(name, name);
    }
}

void TNTableViewController::viewWillAppear(bool animated)
{
    tk::TableViewController::viewWillAppear(animated);
    tk::NavigationController *navigation = navigationController();
    // Off a navigation stack, neither the bar look nor the toolbar content is applied.
    if (!navigation)
        return;
    TNViewController::applyBarLook(this, m_barLook, animated);
    if (m_toolbarContent) {
        tk::Toolbar *toolbar = navigation->toolbar();
        // The content is moved into the toolbar and filled to it, and the toolbar is shown without
        // animation.
        m_toolbarContent->setParent(toolbar);
        tk::Anchor::fill(m_toolbarContent, toolbar);
        m_toolbarContent->show();
        navigation->setToolbarHidden(false, false);
    }
}

void TNTableViewController::viewWillDisappear(bool animated)
{
    tk::TableViewController::viewWillDisappear(animated);
    if (!m_toolbarContent)
        return;
    tk::Anchor::remove(m_toolbarContent);
    m_toolbarContent->hide();
    // Detached again, so the content stays with this screen while it is away.
    m_toolbarContent->setParent(nullptr);
    // The hide is animated when the style is Animated, or when it is AsDisappearance and this
    // disappearance is animated; otherwise the toolbar hides at once.
    if (tk::NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(true, m_toolbarHiding == ToolbarHiding::Animated
                                               || (m_toolbarHiding == ToolbarHiding::AsDisappearance && animated));
}

int TNTableViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    // E.g. 3 header rows and 5 data rows give 8 rows; a negative data count counts as 0, and other
    // sections are empty.
    return section == 0 ? headerRowCount() + std::max(0, dataRowCount()) : 0;
}

tk::TableViewCell *TNTableViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                const tk::IndexPath &indexPath)
{
    if (indexPath.section() != 0 || indexPath.row() < 0)
        return nullptr;
    // Rows past the headers are data rows: with 3 headers, row 4 is data row 1, and rows beyond
    // the data give no cell.
    if (indexPath.row() >= headerRowCount())
        return indexPath.row() - headerRowCount() < dataRowCount()
                   ? dataCell(tableView, indexPath, indexPath.row() - headerRowCount())
                   : nullptr;
    const QString cellId = cellIdArray().at(indexPath.row());
    tk::TableViewCell *cell = tableView->dequeueReusableCell(cellId, indexPath);
    if (!cell)
        return nullptr;
    configureCell(cell, cellId, indexPath);
    // A header cell is bound only when the form exists and has a field named by the cell's class;
    // a line edit found inside the cell is the one bound.
    if (m_form && m_form->field(cellId)) {
        if (auto *field = cell->findChild<QLineEdit *>())
            m_form->bind(cellId, field);
    }
    return cell;
}

int TNTableViewController::dataRowOf(const tk::IndexPath &indexPath) const
{
    const int row = indexPath.section() == 0 ? indexPath.row() - headerRowCount() : -1;
    // Header rows, other sections and rows past the data all answer -1.
    return row >= 0 && row < dataRowCount() ? row : -1;
}

void TNTableViewController::configureCell(tk::TableViewCell *, const QString &, const tk::IndexPath &) {}

tk::TableViewCell *TNTableViewController::dataCell(tk::TableView *tableView, const tk::IndexPath &indexPath, int row)
{
    const QString cellClass = dataCellClass();
    tk::TableViewCell *cell = cellClass.isEmpty() ? nullptr : tableView->dequeueReusableCell(cellClass, indexPath);
    if (cell)
        configureDataCell(cell, row);
    return cell;
}

#include "moc_TNTableViewController.cpp"
