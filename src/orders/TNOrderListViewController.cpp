/*
 * Drives the waybill table from a paged list of compact rows and swaps between the table and the
 * please-log-in view by login state. viewDidLoad must run before anything else here: it creates
 * the login view and the search button, binds the list to the table, and adds the notification
 * observers. Appearance, login, a filter change and a push each end in loadData or a clear of the
 * list. Cells are handed the row itself; a tap on a row or its pay button hands on the order model
 * that the row makes.
 */
#include "orders/TNOrderListViewController.h"

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "orders/TNOrderDetailPush.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNOrderListViewController)

namespace {
const QString kTitle = QStringLiteral("运单管理");
} // namespace

TNOrderListViewController::TNOrderListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .noShadow = true});
    // The filter is read on every request, so a status chosen later applies to each page asked
    // after it.
    m_orders.setExtraParams([this] { return filterParams(); });
    // Every change of the list, including a clear, recounts the title.
    connect(&m_orders, &TNPagedListBase::changed, this, [this] { updateTitle(); });
    connect(&m_orders, &TNPagedListBase::failed, this, [this](RTAPIBaseManager *m) { failed(m); });
}

// The observers' lambdas capture this, so they must go before the controller does.
TNOrderListViewController::~TNOrderListViewController() { fd::NotificationCenter::instance().removeObserver(this); }

// The filter bar is the table's top bar; filterView() gets it back by cast.
QWidget *TNOrderListViewController::makeTopBar()
{
    auto *filter = new TNOrderListFilterView;
    filter->setDelegate(this);
    return filter;
}

void TNOrderListViewController::configTableView()
{
    TNTableViewController::configTableView();
    tk::TableView *table = tableView();
    table->setObjectName(QStringLiteral("orderListTable"));
    // Every row is as high as the next, so no row is measured, on screen or off.
    table->setRowHeight(TNOrderListItemCell::kRowHeight);
    table->setBackgroundColor(TNUIColors::pageBackground());
}

void TNOrderListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    navigationItem()->setTitle(kTitle);
    QWidget *root = view();
    // It covers the whole root and stays hidden until renderView shows it for a logged-out member.
    m_loginRequireView = new TNLoginRequireView(QRect(), root);
    m_loginRequireView->setObjectName(QStringLiteral("loginRequireView"));
    m_loginRequireView->setBackgroundColor(Qt::white);
    m_loginRequireView->loginButton()->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_loginRequireView->setDelegate(this);
    tk::Anchor::fill(m_loginRequireView, root);
    m_loginRequireView->hide();
    m_orders.bind(tableView(), {.emptyText = QStringLiteral("暂无记录")});

    // The controller is the button's parent, so the button outlives its removal from the bar; the
    // QPointer reads null if it is deleted all the same.
    m_searchButton = new tk::BarButtonItem(tk::Image::named(QStringLiteral("header_icon_search_white.png")), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setStyle(tk::BarButtonItem::Style::Plain);
    // Each tap pushes a new search screen with the bottom bar hidden.
    m_searchButton->addTarget(this, [this] {
        auto *search = new TNOrderSearchViewController;
        search->setHidesBottomBarWhenPushed(true);
        push(search);
    });

    auto &center = fd::NotificationCenter::instance();
    // The search button comes back with the login (after "QZ99999" the screen may not appear again first).
    center.addObserver(this, TNEvents::kEventLoginSuccess, [this](const fd::Notification &) {
        renderView(true);
        loadData(Start::FirstPage);
    });
    // Whoever logs in next sees none of these rows.
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { m_orders.clear(); });
    // A push about an order the list shows: the pages held are asked again in place, as on appearance, so the
    // row shows (or leaves the filter for) the order's new status where the person is.
    center.addObserver(this, TNEvents::kEventRemoteNotification, [this](const fd::Notification &note) {
        const QString pushed = note.userInfo.value(QStringLiteral("orderNo")).toString();
        // Nothing is sent for an empty "orderNo", while logged out, or for an order that no loaded
        // row has.
        if (!pushed.isEmpty() && TNAPICurrentUserManager::instance()->isLogined() && holdsOrder(pushed))
            m_orders.refresh();
    });
}

bool TNOrderListViewController::holdsOrder(const QString &orderNo) const
{
    // A linear scan of every loaded row's id; with three pages of 20 that is up to 60 comparisons.
    for (const std::shared_ptr<TNOrderListRow> &row : m_orders.rows())
        if (row->id() == orderNo)
            return true;
    return false;
}

void TNOrderListViewController::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    const bool logined = TNAPICurrentUserManager::instance()->isLogined();
    renderView(logined);
    if (logined)
        loadData(Start::PagesHeld);
    else
        m_orders.clear(); // whoever logs in next starts from an empty list
}

void TNOrderListViewController::renderView(bool logined)
{
    // When raised, the view sits above the table, so no row shows through it.
    m_loginRequireView->setVisible(!logined);
    if (!logined)
        m_loginRequireView->raise();
    // Taken back before the bar lets it go, so the same button returns after the next login.
    if (!logined && m_searchButton)
        m_searchButton->setParent(this);
    // A null item takes the search button off the bar while logged out.
    navigationItem()->setRightBarButtonItem(logined ? m_searchButton.data() : nullptr);
}

QVariantMap TNOrderListViewController::filterParams() const
{
    // "All" sends no "status" key; any other choice sends its status code under "status".
    if (m_filterType == TNOrderInfo::kOuterStatusAll)
        return {};
    return {{QStringLiteral("status"), m_filterType}};
}

void TNOrderListViewController::loadData(Start start)
{
    // Calling view() makes sure viewDidLoad has run, so the login view exists before it is hidden.
    view();
    m_loginRequireView->hide();
    m_orders.showLoading(this);
    if (start == Start::PagesHeld)
        m_orders.refresh();
    else if (start == Start::Filter)
        m_orders.filterChanged();
    else
        m_orders.reload();
}

void TNOrderListViewController::failed(RTAPIBaseManager *manager)
{
    // Rows and the held page stay (the list's rule); only "QZ99999" logs out, and then no row of this member
    // stays behind the please-log-in view.
    const bool loggedOut = TNAPICurrentUserManager::instance()->detectLogout(manager);
    // When the logout is not detected, the rows stay and renderView(true) keeps the table in
    // front.
    if (loggedOut)
        m_orders.clear();
    renderView(!loggedOut);
}

void TNOrderListViewController::updateTitle()
{
    const int n = m_orders.count();
    // For example, 45 loaded rows give "运单管理 (45)"; with no rows the bare title is shown.
    navigationItem()->setTitle(n > 0 ? QStringLiteral("%1 (%2)").arg(kTitle).arg(n) : kTitle);
}

QList<std::shared_ptr<TNOrderInfo>> TNOrderListViewController::items() const
{
    QList<std::shared_ptr<TNOrderInfo>> orders;
    orders.reserve(m_orders.count());
    for (const std::shared_ptr<TNOrderListRow> &row : m_orders.rows())
        orders.append(row->order());
    return orders;
}

void TNOrderListViewController::configureDataCell(tk::TableViewCell *cell, int row)
{
    // A cell of any other class is left as it is.
    if (auto *item = qobject_cast<TNOrderListItemCell *>(cell)) {
        item->setOrderRow(m_orders.at(row));
        item->setDelegate(this);
    }
}

void TNOrderListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Only a row that at() returns opens the detail; it receives the row's shared order model.
    if (const std::shared_ptr<TNOrderListRow> row = m_orders.at(dataRowOf(indexPath)))
        TNOrderDetailPush::push(this, row->order());
}

void TNOrderListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    // The filter is stored first so that filterParams gives the new status for page 1.
    m_filterType = filterType;
    loadData(Start::Filter);
}

void TNOrderListViewController::didTouchUpOrderItemActionButton(tk::Button *button,
                                                               const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    // Only the pay button (tag 128) leads anywhere; a null button or any other tag is ignored.
    if (!button || button->tag() != TNOrderListItemCell::kPayTag)
        return;
    // The controller is the payment delegate, but its three callbacks do nothing.
    TNOrderDetailPush::pushPayment(this, orderInfo, this);
}

void TNOrderListViewController::didRequireLogin()
{
    // This controller's own observer also receives the event and clears the rows.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
}

void TNOrderListViewController::paymentSuccess(const std::shared_ptr<TNOrderInfo> &) {}
void TNOrderListViewController::paymentCancel(const std::shared_ptr<TNOrderInfo> &) {}
void TNOrderListViewController::paymentError(const std::shared_ptr<TNOrderInfo> &, const QString &) {}

#include "moc_TNOrderListViewController.cpp"
