/*
 * Runs the line search screen. Row 0 of the table is either the empty panel or the found-line
 * panel, followed by city, separator, cargo type and quantity rows; the toolbar has an order
 * button and a hotline call. Every change of cities, from the city cell or the address picker,
 * drops held offers and starts a new search. The success hook stores the response, and
 * updateLineInfo picks row 0, enables ordering and adopts the server's line. A quantity change
 * recomputes the estimate without a new search.
 */
#include "lines/TNLineSearchViewController.h"

#include <QDebug>

#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNOrderStepScreen.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "lines/TNHomeOrderCityCell.h"
#include "lines/TNLineCargoQuantityCell.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineInfoCell2.h"
#include "model/TNOrderInfo.h"
#include "model/TNProvinceCityBean.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIUtils.h"
#include "util/TNString.h"
#include "util/TNViewController.h"

TK_REGISTER_CLASS(TNLineSearchViewController)

namespace {
const QString kEmptyCell = QStringLiteral("TNLineInfoEmptyCell");
const QString kInfoCell = QStringLiteral("TNLineInfoCell2");
const QString kCityCell = QStringLiteral("TNHomeOrderCityCell");
const QString kLineSearchScreenCargoTypeCell = QStringLiteral("TNLineCargoTypeCell");
const QString kQuantityCell = QStringLiteral("TNLineCargoQuantityCell");
const QColor kLineSearchScreenPageBackground = QColor::fromRgb(0xF0F2F5);
} // namespace

TNLineSearchViewController::TNLineSearchViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .backgroundImage = QStringLiteral("topbar.png"),
                .toolbar = BarLook::Show::Shown});
}

std::shared_ptr<TNLine> TNLineSearchViewController::line()
{
    // Made empty on first use, so callers always get an object; after a null line is set, the next
    // call makes a fresh one.
    if (!m_line)
        m_line = std::make_shared<TNLine>();
    return m_line;
}

void TNLineSearchViewController::setLine(const std::shared_ptr<TNLine> &line)
{
    // Holds the result of line's copy(), not line itself; a null line stays null.
    takeLine(line ? line->copy() : nullptr);
}

void TNLineSearchViewController::takeLine(const std::shared_ptr<TNLine> &line)
{
    // Holds the given object itself, unlike setLine. Held offers are dropped and a search starts
    // at once, even before the view loads.
    m_line = line;
    dropHeldOffers();
    if (m_cityCell)
        m_cityCell->setLine(this->line());
    searchLine();
}

void TNLineSearchViewController::setCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    m_cargoType = cargoType;
    if (m_cargoTypeCell)
        m_cargoTypeCell->setCargoType(cargoType);
}

TNLeftRightButtonView *TNLineSearchViewController::toolbarView()
{
    return toolbarContentAs<TNLeftRightButtonView>(
        [this] {
            auto *view = new TNLeftRightButtonView;
            view->setObjectName(QStringLiteral("toolbarView"));
            view->setDelegate(this);
            view->setBackgroundColor(kLineSearchScreenPageBackground);
            view->leftButton()->setEnabled(false);
            return view;
        },
        ToolbarHiding::AsDisappearance);
}

std::shared_ptr<TNLineSearchAPIManager> TNLineSearchViewController::lineSearchAPIManager()
{
    if (!m_lineSearchAPIManager) {
        TNCalls::Hooks hooks;
        // Parameters are read from line() at each load, so every search sends the cities held at
        // that moment.
        hooks.params = [this] { return line()->cityParam(); };
        hooks.checkParams = [](RTAPIBaseManager *, const QVariantMap &params) {
            // Empty parameters, or ones that do not give a pair with both a start and an end city,
            // refuse the load.
            if (params.isEmpty())
                return false;
            const auto pair = TNProvinceCityBean::initWithDictionary(params);
            return pair && !pair->startCity().isNull() && !pair->endCity().isNull();
        };
        hooks.success = [this](RTAPIBaseManager *manager) {
            m_searchResponse = manager->fetch<std::shared_ptr<TNLineSearchResponse>>(&m_searchReformer);
            // A null stored response makes updateLineInfo show the empty panel and disable
            // ordering.
            updateLineInfo();
        };
        // Failures are silent: the panel, the button and the result stay as they were (a city change has already
        // cleared the line's id and the result's offers).
        hooks.failure = [](RTAPIBaseManager *) {};
        m_lineSearchAPIManager = calls().make<TNLineSearchAPIManager>(std::move(hooks));
    }
    return m_lineSearchAPIManager;
}

QStringList TNLineSearchViewController::makeCellIdArray() const
{
    // Row 0 starts as the empty panel; setRowZero replaces only that entry.
    return { kEmptyCell, kCityCell, QStringLiteral("TNSeparatorLineCell"), kLineSearchScreenCargoTypeCell,
             kQuantityCell };
}

void TNLineSearchViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setEstimatedRowHeight(100);
    // Row 0 takes either panel.
    registerCellClasses({kEmptyCell, kInfoCell});
}

void TNLineSearchViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    initView();
}

void TNLineSearchViewController::initView()
{
    navigationItem()->setTitle(QStringLiteral("线路查询"));
    tableView()->setBackgroundColor(kLineSearchScreenPageBackground);
    // Creates the toolbar, with its order button disabled, before the first result can enable it.
    toolbarView();
    // Searches again on load, even when setLine already started a search; the manager's
    // cancel-and-resend policy keeps only the newest.
    searchLine();
}

void TNLineSearchViewController::configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &)
{
    if (cellId == kInfoCell) {
        // Refreshed on every configure, so reloadData is what brings a new response into the
        // panel.
        if (auto *info = qobject_cast<TNLineInfoCell2 *>(cell))
            info->updateViewWithData(m_searchResponse.get());
    } else if (auto *city = qobject_cast<TNHomeOrderCityCell *>(cell)) {
        city->setDelegate(this);
        city->setLine(line());
        // The city and cargo type cells are remembered, so later selections can update them
        // directly without a reload.
        m_cityCell = city;
    } else if (auto *type = qobject_cast<TNLineCargoTypeCell *>(cell)) {
        m_cargoTypeCell = type;
        if (m_cargoType)
            type->setCargoType(m_cargoType);
    } else if (auto *quantity = qobject_cast<TNLineCargoQuantityCell *>(cell)) {
        quantity->setDelegate(this);
    }
}

void TNLineSearchViewController::viewWillDisappear(bool animated)
{
    TNTableViewController::viewWillDisappear(animated);
    endEditing();
}

void TNLineSearchViewController::dismissKeyboard() { endEditing(); }

void TNLineSearchViewController::searchLine() { lineSearchAPIManager()->loadData(); }

void TNLineSearchViewController::setRowZero(const QString &cellId)
{
    QStringList rows = cellIdArray();
    rows[0] = cellId;
    setCellIdArray(rows);
}

void TNLineSearchViewController::updateLineInfo()
{
    if (m_searchResponse) {
        // The kept quantity row counts whether or not it is on screen (made now when it was not).
        auto *quantityCell = isViewLoaded() ? cellForClass<TNLineCargoQuantityCell>() : nullptr;
        // Without a quantity cell, quantity and category are both 0, so the estimate is "0" or,
        // with no offer of category 0, empty.
        m_searchResponse->setQuantity(quantityCell ? quantityCell->quantity() : 0);
        m_searchResponse->setTransportCategoryCode(quantityCell ? quantityCell->transportCategoryCode() : 0);
        setRowZero(kInfoCell);
        toolbarView()->leftButton()->setEnabled(true);
        if (const auto serverLine = m_searchResponse->line())
            m_line = serverLine; // the line a later order takes; the city row keeps its own object
        else
            line()->setId(QString()); // no server line: the chosen cities stay
    } else {
        // With no result, ordering is disabled and the id is cleared, so the order button cannot
        // submit an earlier line.
        toolbarView()->leftButton()->setEnabled(false);
        line()->setId(QString());
        setRowZero(kEmptyCell);
    }
    // Before the view loads, only the state changes; the rows are read when the table first shows.
    if (isViewLoaded())
        tableView()->reloadData();
}

void TNLineSearchViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Only the cargo type row opens a picker; taps on any other row just deselect it.
    if (!qobject_cast<TNLineCargoTypeCell *>(tableView->existingCellForRow(indexPath)))
        return;
    auto *picker = new TNCargoTypeSelectViewController;
    picker->setDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    push(picker);
}

void TNLineSearchViewController::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    // Pops back to this screen, then shows the chosen type in the cell.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
    if (m_cargoTypeCell)
        m_cargoTypeCell->setCargoType(cargoType);
}

void TNLineSearchViewController::shouldSelectStartCity() { openAddressPicker(true); }
void TNLineSearchViewController::shouldSelectEndCity() { openAddressPicker(false); }

void TNLineSearchViewController::openAddressPicker(bool startCity)
{
    auto *picker = new TNAddressSelectViewController;
    picker->setSelectDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    // Remembers which end is being picked; didSelectAddress reads it when the picker answers.
    m_selectStartCity = startCity;
    push(picker);
}

void TNLineSearchViewController::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    if (!addressBean)
        return;
    const auto province = addressBean->province();
    const auto city = addressBean->city();
    // A missing province or city gives an empty name, and a city without a location gives
    // coordinates 0, 0.
    const QString provinceName = province ? province->fullname() : QString();
    const QString cityName = city ? city->fullname() : QString();
    const auto location = city ? city->location() : nullptr;
    const double latitude = location ? location->lat() : 0;
    const double longitude = location ? location->lng() : 0;
    const auto target = line();
    // The held id names the line of the old cities: kept, a failed search would let "立即发货" order it.
    target->setId(QString());
    // Also drops the held offers, so the panel shows none until the new result arrives.
    dropHeldOffers();
    if (m_selectStartCity) {
        target->setStartProvince(provinceName);
        target->setStartCity(cityName);
        target->setStartLatitude(latitude);
        target->setStartLongitude(longitude);
    } else {
        target->setEndProvince(provinceName);
        target->setEndCity(cityName);
        target->setEndLatitude(latitude);
        target->setEndLongitude(longitude);
    }
    // The city cell is given the edited line before the search for the new pair goes out.
    if (m_cityCell)
        m_cityCell->setLine(target);
    searchLine();
}

void TNLineSearchViewController::dropHeldOffers()
{
    // Does nothing without a response or when its offers are missing or empty. Otherwise it clears
    // them and reloads the table, so the estimate no longer uses them.
    if (!m_searchResponse || !m_searchResponse->offers() || m_searchResponse->offers()->isEmpty())
        return;
    m_searchResponse->setOffers(std::nullopt);
    if (isViewLoaded())
        tableView()->reloadData();
}

void TNLineSearchViewController::didAddressChanged(TNHomeOrderCityCell *cell)
{
    if (cell)
        takeLine(cell->line());
}

// Recomputes only from the held response; no new search is sent.
void TNLineSearchViewController::didQuantityChanged(TNLineCargoQuantityCell *) { updateLineInfo(); }

void TNLineSearchViewController::didTouchUpLeftButton(tk::Button *)
{
    // The checks run in order: ordering open, user logged in, start city, end city, then a line
    // id. The first one that fails stops the order.
    if (!TNAPIConfigGetManager::instance()->configForOrderSubmit()) {
        TNUIUtils::showErrorMsg(QStringLiteral("暂未开放"));
        return;
    }
    if (!TNAPICurrentUserManager::instance()->isLogined()) {
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
        return;
    }
    const auto current = line();
    if (TNString::isEmpty(current->startCity())) {
        TNUIUtils::showErrorMsg(QStringLiteral("请选择发货城市"));
        return;
    }
    if (TNString::isEmpty(current->endCity())) {
        TNUIUtils::showErrorMsg(QStringLiteral("请选择收货城市"));
        return;
    }
    // Without an id, because there is no server line or it was cleared, the tap does nothing and
    // shows no message.
    if (TNString::isEmpty(current->id()))
        return;

    auto order = std::make_shared<TNOrderInfo>();
    order->setLine(current); // the searched server line itself, nothing else of this screen
    push(TNOrderStepScreen::makeFirst(order));
}

void TNLineSearchViewController::didTouchUpRightButton(tk::Button *)
{
    TNViewController::callPhone(this, TNAPIConfigGetManager::instance()->configForHotLine(),
                                QStringLiteral("客服电话"));
}

#include "moc_TNLineSearchViewController.cpp"
