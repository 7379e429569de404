/*
 * Lists the cities of one province as leaf address rows, under a header with the province name. A
 * tap sets that city on the shared bean and passes the bean to the weakly held delegate.
 */
#include "ui/TNAddressCityViewController.h"

#include "ui/TNAddressCell.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNAddressCityViewController)

TNAddressCityViewController::TNAddressCityViewController(QObject *parent)
    : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Leave, .backgroundImage = QStringLiteral("topbar.png")});
}

void TNAddressCityViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(Qt::white);
}

void TNAddressCityViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    setTitle(QStringLiteral("选择城市"));
    tableView()->reloadData();
}

int TNAddressCityViewController::numberOfRowsInSection(tk::TableView *, int) { return int(m_cities.size()); }

tk::TableViewCell *TNAddressCityViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                       const tk::IndexPath &indexPath)
{
    // The single row class is TNAddressCell; the cast guards against any other row.
    tk::TableViewCell *cell = tableView->dequeueReusableCell(cellIdArray().constFirst(), indexPath);
    if (auto *address = qobject_cast<TNAddressCell *>(cell)) {
        // value() gives a null node past the list's end, which the cell shows as an empty title.
        address->setAddress(m_cities.value(indexPath.row()));
        address->setLeafCell(true);
    }
    return cell;
}

std::optional<QString> TNAddressCityViewController::titleForHeaderInSection(tk::TableView *, int)
{
    if (m_addressBean && m_addressBean->province())
        return m_addressBean->province()->fullname();
    // Returns an empty string rather than no value when the bean has no province.
    return QString();
}

void TNAddressCityViewController::willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section)
{
    TNUIUtils::customTableView(tableView, view, section);
}

void TNAddressCityViewController::didSelectRowAtIndexPath(tk::TableView *, const tk::IndexPath &indexPath)
{
    TNAddressSelectDelegate *delegate = m_selectDelegate.get();
    // With no delegate or bean, or a row beyond the cities, the tap has no effect.
    if (!delegate || !m_addressBean || indexPath.row() >= m_cities.size())
        return;
    // The city is written into the bean object itself, so every holder of that bean sees the
    // change.
    m_addressBean->setCity(m_cities.at(indexPath.row()));
    delegate->didSelectAddress(m_addressBean);
}

#include "moc_TNAddressCityViewController.cpp"
