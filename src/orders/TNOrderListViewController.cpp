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
const QString kItemCell = QStringLiteral("TNOrderListItemCell");
const QString kTitle = QStringLiteral("运单管理");
} // namespace

TNOrderListViewController::TNOrderListViewController(QObject *parent) : tk::ViewController(parent)
{
    m_pageParam.setRows(kRows);
}

TNOrderListViewController::~TNOrderListViewController()
{
    fd::NotificationCenter::instance().removeObserver(this);
    m_calls.cancelAll();
}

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
    center.addObserver(this, TNEvents::kEventLoginSuccess, [this](const fd::Notification &) { loadData(); });
    // Whoever logs in next sees none of these rows.
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { clearRows(); });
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

    m_refreshHeader = new tk::RefreshHeader(this, [this] { reloadData(); });
    m_refreshHeader->attachTo(m_tableView);
    m_loadMoreFooter = new tk::LoadMoreFooter(this, [this] { loadMoreData(); });
    m_loadMoreFooter->attachTo(m_tableView);
    m_loadMoreFooter->setFooterHidden(true);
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
    m_tableView->setRowHeight(tk::TableView::kAutomaticDimension);
    m_tableView->setEstimatedRowHeight(140);
    m_tableView->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(TNUIColors::pageBackground());
    m_tableView->registerClass(kItemCell, kItemCell);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

TNEmptyView *TNOrderListViewController::emptyView()
{
    if (!m_emptyView) {
        m_emptyView = new TNEmptyView(m_tableView->rect(), QStringLiteral("暂无记录"));
        m_emptyView->setObjectName(QStringLiteral("emptyView"));
        m_emptyView->hide();
        m_tableView->addOverlayView(m_emptyView);
    }
    return m_emptyView;
}

std::shared_ptr<TNAPIOrderListManager> TNOrderListViewController::orderListManager()
{
    if (!m_orderListManager) {
        m_orderListManager = m_calls.make<TNAPIOrderListManager>({
            .params = [this] { return params(); },
            .success = [this](RTAPIBaseManager *m) { loaded(m); },
            .failure = [this](RTAPIBaseManager *m) { failed(m); },
        });
    }
    return m_orderListManager;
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
        loadData();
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

QVariantMap TNOrderListViewController::params() const
{
    QVariantMap params = m_pageParam.toDictionary();
    if (m_filterType != TNOrderInfo::kOuterStatusAll)
        params.insert(QStringLiteral("status"), m_filterType);
    return params;
}

void TNOrderListViewController::loadData()
{
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."));
    requestPage(1);
}

void TNOrderListViewController::reloadData() { requestPage(1); }

void TNOrderListViewController::loadMoreData()
{
    requestPage((m_pageResult ? m_pageResult->page() : 0) + 1);
}

void TNOrderListViewController::requestPage(qint64 page)
{
    if (!isViewLoaded())
        view();
    m_loginRequireView->hide();
    m_pageParam.setPage(page);
    orderListManager()->loadData();
}

void TNOrderListViewController::loaded(RTAPIBaseManager *manager)
{
    TNUIUtils::hideMsg();
    const qint64 asked = m_pageParam.page();
    const std::shared_ptr<TNOrderListPageResult> result = TNOrderListReformer::pageOf(manager->fetchDataWithReformer(nullptr));
    m_refreshHeader->endRefreshing();
    const bool empty = !result || result->rows().isEmpty();
    if (empty && asked > 1) {
        // Past the last page: the rows stay, paging ends.
        m_loadMoreFooter->endRefreshingWithNoMoreData();
        return;
    }
    if (empty) {
        m_pageResult = nullptr;
    } else {
        m_pageResult = TNPageResult::merge(asked > 1 ? m_pageResult : nullptr, result);
        if (result->page() >= result->total())
            m_loadMoreFooter->endRefreshingWithNoMoreData();
        else
            m_loadMoreFooter->endRefreshing();
    }
    filterData();
}

void TNOrderListViewController::failed(RTAPIBaseManager *manager)
{
    TNUIUtils::hideMsg();
    m_refreshHeader->endRefreshing();
    // Rows and the held page stay: the next load-more asks for the same page again.
    if (m_loadMoreFooter->isRefreshing())
        m_loadMoreFooter->endRefreshing();
    const bool loggedOut = TNAPICurrentUserManager::instance()->detectLogout(manager);
    if (loggedOut)
        clearRows();
    renderView(!loggedOut);
}

void TNOrderListViewController::filterData()
{
    m_items = m_pageResult ? m_pageResult->rows() : QList<std::shared_ptr<TNOrderInfo>>();
    m_tableView->reloadData();
    const int n = int(m_items.size());
    emptyView()->setVisible(n == 0);
    m_loadMoreFooter->setFooterHidden(n == 0);
    navigationItem()->setTitle(n > 0 ? QStringLiteral("%1 (%2)").arg(kTitle).arg(n) : kTitle);
}

void TNOrderListViewController::clearRows()
{
    if (m_orderListManager)
        m_orderListManager->cancelAllRequests();
    m_pageResult = nullptr;
    m_pageParam.setPage(1);
    if (isViewLoaded()) {
        m_refreshHeader->endRefreshing();
        m_loadMoreFooter->endRefreshing();
        filterData();
    }
}

int TNOrderListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? int(m_items.size()) : 0;
}

tk::TableViewCell *TNOrderListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                    const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNOrderListItemCell *>(tableView->dequeueReusableCell(kItemCell, indexPath));
    if (cell) {
        cell->setOrderInfo(m_items.value(indexPath.row()));
        cell->setDelegate(this);
    }
    return cell;
}

void TNOrderListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    TNOrderDetailPush::push(this, m_items.value(indexPath.row()));
}

void TNOrderListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    m_filterType = filterType;
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."));
    reloadData();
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
