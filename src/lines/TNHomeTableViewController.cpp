/*
 * Drives the home table: a fixed list of row identifiers, per-row wiring in configureCell, and the
 * home request whose success refills the hot lines and banner pictures and reloads the table. The
 * screen is the delegate of its rows and of both pickers. The city row, the address picker's
 * answer and the price query share one lazily made line, and m_selectStartCity carries which side
 * a pushed address picker fills. Taps that need an account pass checkLogin first.
 */
#include "lines/TNHomeTableViewController.h"

#include <QDebug>

#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPIViewController.h"
#include "app/TNEvents.h"
#include "app/TNInboxScreen.h"
#include "app/TNOrderSearchScreen.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "lines/TNHomeCargoTypeCell.h"
#include "lines/TNHomeHotLineCell.h"
#include "lines/TNHomeHotLineListCell.h"
#include "lines/TNHomeIntroCell.h"
#include "lines/TNHomeOrderCell.h"
#include "lines/TNHomeOrderCityCell.h"
#include "model/TNCargoType.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "ui/TNUIUtils.h"
#include "util/TNColor.h"
#include "util/TNViewController.h"

TK_REGISTER_CLASS(TNHomeTableViewController)

namespace {
const QString kIntroCell = QStringLiteral("TNHomeIntroCell");
const QString kSeparatorLineCell = QStringLiteral("TNSeparatorLineCell");
const QString kNewsCell = QStringLiteral("TNHomeNewsCell");
const QString kHotLineListCell = QStringLiteral("TNHomeHotLineListCell");
const QString kHotLineCell = QStringLiteral("TNHomeHotLineCell");
const QString kHomeSeparatorCell = QStringLiteral("TNHomeSeparatorCell");
const QString kOrderCityCell = QStringLiteral("TNHomeOrderCityCell");
const QString kCargoTypeCell = QStringLiteral("TNHomeCargoTypeCell");
const QString kOrderCell = QStringLiteral("TNHomeOrderCell");
const QString kDescriptionCell = QStringLiteral("TNHomeDescriptionCell");
} // namespace

TNHomeTableViewController::TNHomeTableViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .backgroundImage = QStringLiteral("topbar_home.png"),
                .toolbar = BarLook::Show::Hidden});
}

TNHomeTableViewController::~TNHomeTableViewController() = default;

QStringList TNHomeTableViewController::makeCellIdArray() const
{
    // Thirteen rows in on-screen order; kHotLineCell is not among them, so that row is never
    // shown.
    return {kIntroCell,         kSeparatorLineCell, kNewsCell,          kSeparatorLineCell, kHotLineListCell,
            kSeparatorLineCell, kHomeSeparatorCell, kOrderCityCell,     kSeparatorLineCell, kCargoTypeCell,
            kSeparatorLineCell, kOrderCell,         kDescriptionCell};
}

std::shared_ptr<TNLine> TNHomeTableViewController::line()
{
    // Made on demand so callers never get null; didAddressChanged may reset the pointer, and the
    // next read then makes a fresh empty line.
    if (!m_line)
        m_line = std::make_shared<TNLine>();
    return m_line;
}

std::shared_ptr<TNAPIHomeManager> TNHomeTableViewController::homeManager()
{
    // Made once; its success and failure hooks route to homeLoaded and homeFailed.
    if (!m_homeManager) {
        TNCalls::Hooks hooks;
        hooks.success = [this](RTAPIBaseManager *manager) { homeLoaded(manager); };
        hooks.failure = [this](RTAPIBaseManager *manager) { homeFailed(manager); };
        m_homeManager = calls().make<TNAPIHomeManager>(std::move(hooks));
    }
    return m_homeManager;
}

tk::RefreshHeader *TNHomeTableViewController::refreshHeader()
{
    if (!m_refreshHeader)
        m_refreshHeader = new tk::RefreshHeader(this, [this] { loadData(); });
    return m_refreshHeader;
}

TNHomeBackgroundView *TNHomeTableViewController::backgroundView()
{
    if (!m_backgroundView) {
        // Sized to the table's rect at the first read, parented to the screen's view and hidden at
        // once.
        m_backgroundView = new TNHomeBackgroundView(tableView()->rect());
        m_backgroundView->setParent(view());
        m_backgroundView->hide();
    }
    return m_backgroundView;
}

void TNHomeTableViewController::viewDidLoad()
{
    // Base setup runs first so the table exists before initTableView styles it and attaches the
    // refresh header.
    TNTableViewController::viewDidLoad();
    initNavBar();
    initTableView();
    loadData();
}

void TNHomeTableViewController::initNavBar()
{
    auto *logo = new tk::ImageView(tk::Image::named(QStringLiteral("logo_full.png")));
    logo->setObjectName(QStringLiteral("logoImageView"));
    logo->setContentMode(tk::ImageView::ContentMode::AspectFit);
    navigationItem()->setLeftBarButtonItem(new tk::BarButtonItem(logo, this));
    auto *message = new tk::BarButtonItem(tk::Image::named(QStringLiteral("header_msg_icon_white.png")), this);
    message->setObjectName(QStringLiteral("msgButton"));
    message->setStyle(tk::BarButtonItem::Style::Plain);
    // The icon pushes the inbox only after checkLogin passes.
    message->addTarget(this, [this] { didTouchUpMsgButton(); });
    navigationItem()->setRightBarButtonItem(message);
}

void TNHomeTableViewController::initTableView()
{
    // The older two-card hot-line row is known to the wiring but never listed.
    registerCellClasses({kHotLineCell});
    tableView()->setBackgroundColor(TNColor::colorWithRGB(0xF0F2F5));
    refreshHeader()->attachTo(tableView());
}

void TNHomeTableViewController::loadData() { homeManager()->loadData(); }

void TNHomeTableViewController::configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &)
{
    if (cellId == kIntroCell) {
        auto *intro = qobject_cast<TNHomeIntroCell *>(cell);
        if (!intro)
            return;
        intro->setDelegate(this);
        // Only a non-empty list: the banner keeps its pictures when an answer has none.
        if (!m_adPhotos.isEmpty())
            intro->setAdPhotos(m_adPhotos);
    } else if (cellId == kHotLineListCell) {
        // Both hot-line rows get the same list, which is empty before the first answer.
        if (auto *strip = qobject_cast<TNHomeHotLineListCell *>(cell)) {
            strip->setHotLineVos(m_hotLineVos);
            strip->setDelegate(this);
        }
    } else if (cellId == kHotLineCell) {
        if (auto *pair = qobject_cast<TNHomeHotLineCell *>(cell)) {
            pair->setHotLineVos(m_hotLineVos);
            pair->setDelegate(this);
        }
    } else if (cellId == kOrderCityCell) {
        if (auto *cities = qobject_cast<TNHomeOrderCityCell *>(cell))
            cities->setDelegate(this);
    } else if (cellId == kCargoTypeCell) {
        // Kept in a QPointer, so the query and the cargo picker see null once the row is
        // destroyed.
        m_cargoTypeCell = qobject_cast<TNHomeCargoTypeCell *>(cell);
    } else if (cellId == kOrderCell) {
        if (auto *order = qobject_cast<TNHomeOrderCell *>(cell))
            order->setDelegate(this);
    }
}

tk::TableViewCell *TNHomeTableViewController::cellForCellId(const QString &identifier)
{
    // A negative row means the identifier is not listed; existingCellForRow hands back only a row
    // already made and creates none.
    const int row = rowOfCellId(identifier);
    if (row < 0)
        return nullptr;
    return tableView()->existingCellForRow(tk::IndexPath(row, 0));
}

void TNHomeTableViewController::homeLoaded(RTAPIBaseManager *manager)
{
    // fetch runs this screen's reformer; both lists are cleared first so a shorter answer leaves
    // no stale entries.
    const QVariantMap result = manager->fetch<QVariantMap>(homeReformer());
    m_hotLineVos.clear();
    for (const QVariant &item : result.value(QString::fromLatin1(TNHomeReformer::kLineVos)).toList()) {
        // Entries that hold no TNLineVo pointer convert to null and are skipped.
        if (auto hotLine = item.value<std::shared_ptr<TNLineVo>>())
            m_hotLineVos.append(hotLine);
    }
    // Picture addresses are texts; anything else in the list is passed over.
    m_adPhotos.clear();
    const QVariant adList = result.value(QString::fromLatin1(TNHomeReformer::kAdList));
    if (adList.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &item : adList.toList()) {
            if (item.metaType().id() == QMetaType::QString)
                m_adPhotos.append(item.toString());
        }
    }
    // The reload reruns configureCell, which hands the new lists to the banner and hot-line rows.
    tableView()->reloadData();
    refreshHeader()->endRefreshing();
}

void TNHomeTableViewController::homeFailed(RTAPIBaseManager *manager)
{
    const RTAPIManagerErrorType kind = manager->errorType();
    // A parameter error returns here without ending the refresh or showing a message.
    if (kind == RTAPIManagerErrorTypeIncorrectParams)
        return;
    refreshHeader()->endRefreshing();
    // Only the not-reachable kind gets the network text; every other kind shows the busy text.
    TNUIUtils::showErrorMsg(kind == RTAPIManagerErrorTypeNotReachable ? QStringLiteral("网络未连接")
                                                                       : QStringLiteral("服务器繁忙, 请稍候再试"));
}

void TNHomeTableViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    // Every tapped row is deselected; only the cargo-type row opens a picker.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (!qobject_cast<TNHomeCargoTypeCell *>(tableView->existingCellForRow(indexPath)))
        return;
    auto *picker = new TNCargoTypeSelectViewController;
    picker->setDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    push(picker);
}

bool TNHomeTableViewController::checkLogin()
{
    if (TNAPICurrentUserManager::instance()->isLogined())
        return true;
    // The login-required event is posted for some other part to handle; this screen then refuses.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    return false;
}

void TNHomeTableViewController::didTouchUpMsgButton()
{
    if (!checkLogin())
        return;
    push(TNInboxScreen::make(TNInboxScreen::kOrderMessages));
}

void TNHomeTableViewController::didTouchUpSearchTextField()
{
    if (!checkLogin())
        return;
    push(TNOrderSearchScreen::make());
}

void TNHomeTableViewController::didTouchUpQueryLineButton(tk::Button *)
{
    // Reading through line() always yields a line, so the null checks below decide whether a city
    // was picked.
    const std::shared_ptr<TNLine> composed = line();
    // Only absence counts: an empty city name goes on.
    if (composed->startCity().isNull()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请选择发货城市"));
        return;
    }
    if (composed->endCity().isNull()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请选择收货城市"));
        return;
    }
    // The composed line itself goes in, not a copy, so tab 2 shares the object the home keeps
    // editing.
    QVariantMap param{{QStringLiteral("line"), QVariant::fromValue(composed)}};
    // The cargo type is optional: added only while the row exists and holds a choice.
    if (m_cargoTypeCell && m_cargoTypeCell->cargoType())
        param.insert(QStringLiteral("cargoType"), QVariant::fromValue(m_cargoTypeCell->cargoType()));
    TNAPIViewController::toTab(2, param);
}

void TNHomeTableViewController::didTouchUpPhoneCallButton(tk::Button *)
{
    // The number is read from the config manager at tap time.
    TNViewController::callPhone(this, TNAPIConfigGetManager::instance()->configForHotLine(),
                                QStringLiteral("客服电话"));
}

void TNHomeTableViewController::didTouchUpHotLine(const std::shared_ptr<TNLineVo> &lineVo)
{
    // A copy: the line-search tab may change its line, the home's hot line stays as answered. Without a line
    // the tab is only selected.
    QVariantMap param;
    if (lineVo && lineVo->line())
        param.insert(QStringLiteral("line"), QVariant::fromValue(lineVo->line()->copy()));
    TNAPIViewController::toTab(2, param);
}

void TNHomeTableViewController::shouldSelectStartCity() { selectCity(true); }
void TNHomeTableViewController::shouldSelectEndCity() { selectCity(false); }

void TNHomeTableViewController::selectCity(bool start)
{
    // Without a navigation controller nothing is pushed and m_selectStartCity keeps its previous
    // side.
    if (!navigationController())
        return;
    auto *picker = new TNAddressSelectViewController;
    picker->setSelectDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    // Set just before the push so didSelectAddress knows which half to fill when the picker
    // answers.
    m_selectStartCity = start;
    push(picker);
}

void TNHomeTableViewController::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    if (!addressBean)
        return;
    const std::shared_ptr<TNLine> composed = line();
    const std::shared_ptr<TNAddress> province = addressBean->province();
    const std::shared_ptr<TNAddress> city = addressBean->city();
    // Missing parts become null names and 0,0 coordinates: a bean with a province but no city sets
    // that province's name, a null city and latitude and longitude 0, so the price query still
    // asks for that city.
    const QString provinceName = province ? province->fullname() : QString();
    const QString cityName = city ? city->fullname() : QString();
    const std::shared_ptr<TNAddressPoint> location = city ? city->location() : nullptr;
    const double latitude = location ? location->lat() : 0;
    const double longitude = location ? location->lng() : 0;
    if (m_selectStartCity) {
        composed->setStartProvince(provinceName);
        composed->setStartCity(cityName);
        composed->setStartLatitude(latitude);
        composed->setStartLongitude(longitude);
    } else {
        composed->setEndProvince(provinceName);
        composed->setEndCity(cityName);
        composed->setEndLatitude(latitude);
        composed->setEndLongitude(longitude);
    }
    // From here on the row and the home hold the same line.
    if (auto *cities = cellFor<TNHomeOrderCityCell>(kOrderCityCell))
        cities->setLine(composed);
}

// The swap reverses the row's line in place; taking cell->line() keeps the home on that same
// object.
void TNHomeTableViewController::didAddressChanged(TNHomeOrderCityCell *cell)
{
    // Without a line in the row the home's line is made anew on its next read.
    m_line = cell ? cell->line() : nullptr;
}

void TNHomeTableViewController::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    // Closes every level of the picker at once.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
    // The type is stored only in the row; when the row no longer exists the choice is dropped.
    if (m_cargoTypeCell)
        m_cargoTypeCell->setCargoType(cargoType);
}

#include "moc_TNHomeTableViewController.cpp"
