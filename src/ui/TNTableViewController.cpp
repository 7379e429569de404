#include "ui/TNTableViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "util/TNViewController.h"

TNTableViewController::TNTableViewController(tk::TableView::Style style, QObject *parent)
    : tk::TableViewController(style, parent)
{
}

TNTableViewController::~TNTableViewController() { m_calls.cancelAll(); }

const QStringList &TNTableViewController::cellIdArray() const
{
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
    RectEdges edges = edgesForExtendedLayout();
    edges.setFlag(RectEdge::Top, look.background == BarLook::Background::Translucent);
    setEdgesForExtendedLayout(edges);
}

int TNTableViewController::rowOfCellId(const QString &className) const { return cellIdArray().indexOf(className); }

tk::TableViewCell *TNTableViewController::keptCell(const QString &className)
{
    const int row = rowOfCellId(className);
    if (row < 0)
        return nullptr;
    return tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0));
}

void TNTableViewController::viewDidLoad()
{
    tk::TableViewController::viewDidLoad();
    configTableView();
}

void TNTableViewController::configTableView()
{
    tk::TableView *table = tableView();
    table->setRowHeight(tk::TableView::kAutomaticDimension);
    table->setEstimatedRowHeight(44);
    table->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    registerCellClasses(cellIdArray());
}

void TNTableViewController::registerCellClasses(const QStringList &classNames)
{
    tk::TableView *table = tableView();
    for (const QString &name : classNames) {
        if (!table->isRegistered(name))
            table->registerClass(name, name);
    }
}

void TNTableViewController::viewWillAppear(bool animated)
{
    tk::TableViewController::viewWillAppear(animated);
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const bool barAnimated = m_barLook.animated && animated;
    if (m_barLook.navigationBar != BarLook::Show::Leave)
        navigation->setNavigationBarHidden(m_barLook.navigationBar == BarLook::Show::Hidden, barAnimated);
    tk::NavigationBar *bar = navigation->navigationBar();
    switch (m_barLook.background) {
    case BarLook::Background::Translucent:
        TNViewController::setNavigationBarTranslucent(this);
        break;
    case BarLook::Background::Opaque:
        bar->setTranslucent(false);
        break;
    case BarLook::Background::Leave:
        break;
    }
    if (!m_barLook.backgroundImage.isEmpty())
        bar->setBackgroundImage(tk::Image::named(m_barLook.backgroundImage));
    if (m_barLook.noShadow)
        bar->setShadowImage(tk::Image());
    if (m_barLook.toolbar != BarLook::Show::Leave)
        navigation->setToolbarHidden(m_barLook.toolbar == BarLook::Show::Hidden, barAnimated);
}

int TNTableViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? int(cellIdArray().size()) : 0;
}

tk::TableViewCell *TNTableViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                const tk::IndexPath &indexPath)
{
    if (indexPath.section() != 0 || indexPath.row() < 0 || indexPath.row() >= cellIdArray().size())
        return nullptr;
    const QString cellId = cellIdArray().at(indexPath.row());
    tk::TableViewCell *cell = tableView->dequeueReusableCell(cellId, indexPath);
    if (cell)
        configureCell(cell, cellId, indexPath);
    return cell;
}

void TNTableViewController::configureCell(tk::TableViewCell *, const QString &, const tk::IndexPath &) {}

#include "moc_TNTableViewController.cpp"
