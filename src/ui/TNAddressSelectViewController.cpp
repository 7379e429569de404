/*
 * Runs the province and city picker as a three-section table: one located-city row, one row of
 * municipalities, then one row per province. viewDidLoad loads both lists from the province
 * manager through the reformer and reloads the table. cellForRowAtIndexPath makes the picker the
 * select delegate of the rows that report a choice, and of each city list it pushes, so every
 * choice comes back through didSelectAddress. That forwards the choice to the picker's own weakly
 * held delegate, then closes the picker through didTouchUpBackButton.
 */
#include "ui/TNAddressSelectViewController.h"

#include "ui/TNAddressCell.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressDirectCityCell.h"
#include "ui/TNAddressLocateCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNAddressSelectViewController)

namespace {
const QString kLocateCell = QStringLiteral("TNAddressLocateCell");
const QString kDirectCityCell = QStringLiteral("TNAddressDirectCityCell");
const QString kAddressCell = QStringLiteral("TNAddressCell");
} // namespace

TNAddressSelectViewController::TNAddressSelectViewController(QObject *parent)
    : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

QStringList TNAddressSelectViewController::makeCellIdArray() const
{
    // The order matches sections 0 to 2 and the titles in sectionTitleArray.
    return {kLocateCell, kDirectCityCell, kAddressCell};
}

QStringList TNAddressSelectViewController::sectionTitleArray() const
{
    return {QStringLiteral("已定位城市"), QStringLiteral("直辖市"), QStringLiteral("省份")};
}

void TNAddressSelectViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    initView();
}

void TNAddressSelectViewController::initView()
{
    setTitle(QStringLiteral("选择省市"));
    // One fetch yields a map holding both lists, each taken from its own key.
    const QVariantMap answer = provinceManager()->fetchDataWithReformer(provinceReformer()).toMap();
    m_provinces = TNProvinceReformer::addressesOf(answer.value(QStringLiteral("provinces")));
    m_directCities = TNProvinceReformer::addressesOf(answer.value(QStringLiteral("directCities")));
    // The reload comes after both lists are set, because the row counts and the municipality row
    // read them.
    tableView()->reloadData();
}

void TNAddressSelectViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(Qt::white);
}

int TNAddressSelectViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    // Section 2 has one row per province, sections 0 and 1 have one row each, and any further
    // section has none.
    if (section == 2)
        return int(m_provinces.size());
    return section == 0 || section == 1 ? 1 : 0;
}

tk::TableViewCell *TNAddressSelectViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                         const tk::IndexPath &indexPath)
{
    const QString identifier = cellIdArray().value(indexPath.section());
    // A dequeued row may have served another index path, so each branch below resets what it
    // shows.
    tk::TableViewCell *cell = tableView->dequeueReusableCell(identifier, indexPath);
    if (auto *locate = qobject_cast<TNAddressLocateCell *>(cell)) {
        // The delegate is set on every dequeue, so a reused row reports to this picker.
        locate->setDelegate(this);
    } else if (auto *direct = qobject_cast<TNAddressDirectCityCell *>(cell)) {
        direct->setDelegate(this);
        direct->setDirectCities(m_directCities);
    } else if (auto *address = qobject_cast<TNAddressCell *>(cell)) {
        // value() gives a null pointer for a row past the end of the list instead of failing.
        address->setAddress(m_provinces.value(indexPath.row()));
    }
    return cell;
}

std::optional<QString> TNAddressSelectViewController::titleForHeaderInSection(tk::TableView *, int section)
{
    // value() gives an empty string past the third section, so such a header gets an empty title
    // rather than none.
    return sectionTitleArray().value(section);
}

void TNAddressSelectViewController::willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section)
{
    TNUIUtils::customTableView(tableView, view, section);
}

void TNAddressSelectViewController::didSelectRowAtIndexPath(tk::TableView *, const tk::IndexPath &indexPath)
{
    // Only province rows open a city list; the other two rows report through their delegate
    // instead.
    if (indexPath.section() != 2 || indexPath.row() >= m_provinces.size())
        return;
    const std::shared_ptr<TNAddress> province = m_provinces.at(indexPath.row());
    auto *cities = new TNAddressCityViewController;
    // A province without sub-places opens an empty city list.
    cities->setCities(province->sub().value_or(QList<std::shared_ptr<TNAddress>>()));
    // The bean starts with the province and no city; the city list fills in the rest.
    cities->setAddressBean(TNAddressBean::initWithProvince(province, nullptr));
    cities->setSelectDelegate(this);
    push(cities);
}

void TNAddressSelectViewController::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    if (TNAddressSelectDelegate *delegate = m_selectDelegate.get())
        delegate->didSelectAddress(addressBean);
    // Closing comes after forwarding, so the delegate gets the choice while the picker is still
    // shown.
    didTouchUpBackButton(nullptr);
}

void TNAddressSelectViewController::didTouchUpBackButton(QObject *)
{
    // A presented picker closes by dismissal, not by popping.
    if (presentingViewController()) {
        dismissViewController(true);
        return;
    }
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const QList<tk::ViewController *> stack = navigation->viewControllers();
    // The picker's position in the stack decides the pop: above the root, pop to the screen
    // beneath it; not in the stack at all, pop the top screen.
    const int index = stack.indexOf(this);
    // Popping to the screen below removes a city list above the picker in the same step.
    if (index > 0)
        navigation->popToViewController(stack.at(index - 1), true);
    else if (index < 0)
        navigation->popViewController(true);
}

#include "moc_TNAddressSelectViewController.cpp"
