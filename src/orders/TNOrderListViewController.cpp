#include "orders/TNOrderListViewController.h"

#include <QVBoxLayout>

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "orders/TNOrderDetailPush.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNOrderListViewController)

namespace {
const QString kOrderListScreenItemCell = QStringLiteral("TNOrderListItemCell");
const QString kTitle = QStringLiteral("运单管理");
} // namespace

TNOrderListViewController::TNOrderListViewController(QObject *parent) : tk::ViewController(parent)
{
    m_orders.setExtraParams([this] { return filterParams(); });
    connect(&m_orders, &TNPagedListBase::changed, this, [this] { filterData(); });
    connect(&m_orders, &TNPagedListBase::failed, this, [this](RTAPIBaseManager *m) { failed(m); });
    // The "加载中..." of an appearance or a filter goes when the load it announced ends, however it ends (and
    // with the screen).
    connect(&m_orders, &TNPagedListBase::loadEnded, this, [this] { TNUIUtils::hideMsg(this); });
}

TNOrderListViewController::~TNOrderListViewController() { fd::NotificationCenter::instance().removeObserver(this); }

void TNOrderListViewController::loadView()
{
    auto *root = new tk::View;
    root->setBackgroundColor(TNUIColors::pageBackground());
    setView(root);
}

void TNOrderListViewController::viewDidLoad()
{
    tk::ViewController::viewDidLoad();
    configView();
    auto &center = fd::NotificationCenter::instance();
    // The search button comes back with the login (after "QZ99999" the screen may not appear again first).
    center.addObserver(this, TNEvents::kEventLoginSuccess, [this](const fd::Notification &) {
        renderView(true);
        loadData(Start::FirstPage);
    });
    // Whoever logs in next sees none of these rows.
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { m_orders.clear(); });
}

void TNOrderListViewController::configView()
{
    navigationItem()->setTitle(kTitle);
    QWidget *root = view();
    m_filterView = new TNOrderListFilterView(QRect(), root);
    m_filterView->setDelegate(this);
    m_tableView = new tk::TableView(tk::TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("orderListTable"));
    configTableView();
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_filterView);
    column->addWidget(m_tableView, 1);

    m_loginRequireView = new TNLoginRequireView(QRect(), root);
    m_loginRequireView->setObjectName(QStringLiteral("loginRequireView"));
    m_loginRequireView->setBackgroundColor(Qt::white);
    m_loginRequireView->loginButton()->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_loginRequireView->setDelegate(this);
    tk::Anchor::fill(m_loginRequireView, root);
    m_loginRequireView->hide();

    // The pull-down header, the load-more footer and "暂无记录" over the table.
    m_orders.bind(m_tableView, {.emptyText = QStringLiteral("暂无记录")});
    configNavItem();
}

void TNOrderListViewController::configNavItem()
{
    m_searchButton = new tk::BarButtonItem(tk::Image::named(QStringLiteral("header_icon_search_white.png")), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setStyle(tk::BarButtonItem::Style::Plain);
    m_searchButton->addTarget(this, [this] { didTouchUpSearchButton(); });
}

void TNOrderListViewController::configTableView()
{
    m_tableView->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    // Every row is as high as the next, so no row is measured, on screen or off.
    m_tableView->setRowHeight(TNOrderListItemCell::kRowHeight);
    m_tableView->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(TNUIColors::pageBackground());
    m_tableView->registerClass(kOrderListScreenItemCell, kOrderListScreenItemCell);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void TNOrderListViewController::viewWillAppear(bool animated)
{
    tk::ViewController::viewWillAppear(animated);
    if (tk::NavigationController *navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setShadowImage(tk::Image());
    }
    const bool logined = TNAPICurrentUserManager::instance()->isLogined();
    renderView(logined);
    if (logined)
        loadData(Start::PagesHeld);
    else
        m_orders.clear(); // whoever logs in next starts from an empty list
}

void TNOrderListViewController::renderView(bool logined)
{
    m_loginRequireView->setVisible(!logined);
    if (!logined)
        m_loginRequireView->raise();
    // Taken back before the bar lets it go, so the same button returns after the next login.
    if (!logined && m_searchButton)
        m_searchButton->setParent(this);
    navigationItem()->setRightBarButtonItem(logined ? m_searchButton.data() : nullptr);
}

QVariantMap TNOrderListViewController::filterParams() const
{
    if (m_filterType == TNOrderInfo::kOuterStatusAll)
        return {};
    return {{QStringLiteral("status"), m_filterType}};
}

void TNOrderListViewController::prepareLoad()
{
    if (!isViewLoaded())
        view();
    m_loginRequireView->hide();
}

void TNOrderListViewController::loadData(Start start)
{
    prepareLoad();
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."), this);
    if (start == Start::PagesHeld)
        m_orders.refresh();
    else
        m_orders.reload();
}

void TNOrderListViewController::reloadData()
{
    prepareLoad();
    m_orders.reload();
}

void TNOrderListViewController::loadMoreData()
{
    prepareLoad();
    m_orders.loadMore();
}

void TNOrderListViewController::failed(RTAPIBaseManager *manager)
{
    // Rows and the held page stay (the list's rule); only "QZ99999" logs out, and then no row of this member
    // stays behind the please-log-in view.
    const bool loggedOut = TNAPICurrentUserManager::instance()->detectLogout(manager);
    if (loggedOut)
        m_orders.clear();
    renderView(!loggedOut);
}

void TNOrderListViewController::filterData()
{
    const int n = m_orders.count();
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

int TNOrderListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? m_orders.count() : 0;
}

tk::TableViewCell *TNOrderListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                    const tk::IndexPath &indexPath)
{
    auto *cell
        = qobject_cast<TNOrderListItemCell *>(tableView->dequeueReusableCell(kOrderListScreenItemCell, indexPath));
    if (cell) {
        cell->setOrderRow(m_orders.at(indexPath.row()));
        cell->setDelegate(this);
    }
    return cell;
}

void TNOrderListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (const std::shared_ptr<TNOrderListRow> row = m_orders.at(indexPath.row()))
        TNOrderDetailPush::push(this, row->order());
}

void TNOrderListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    m_filterType = filterType;
    prepareLoad();
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."), this);
    m_orders.filterChanged();
}

void TNOrderListViewController::didTouchUpOrderItemActionButton(tk::Button *button,
                                                               const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    tk::NavigationController *navigation = navigationController();
    if (!button || button->tag() != TNOrderListItemCell::kPayTag || !navigation)
        return;
    auto *payment = new TNOrderPaymentViewController;
    payment->setOrderInfo(orderInfo);
    payment->setHidesBottomBarWhenPushed(true);
    payment->setPaymentDelegate(this);
    navigation->pushViewController(payment, true);
}

void TNOrderListViewController::didTouchUpSearchButton()
{
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *search = new TNOrderSearchViewController;
    search->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(search, true);
}

void TNOrderListViewController::didRequireLogin()
{
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
}

void TNOrderListViewController::paymentSuccess(const std::shared_ptr<TNOrderInfo> &) {}
void TNOrderListViewController::paymentCancel(const std::shared_ptr<TNOrderInfo> &) {}
void TNOrderListViewController::paymentError(const std::shared_ptr<TNOrderInfo> &, const QString &) {}

#include "moc_TNOrderListViewController.cpp"
