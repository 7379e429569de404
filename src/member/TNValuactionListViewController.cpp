#include "member/TNValuactionListViewController.h"

#include <QSet>
#include <QVBoxLayout>

#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationListItemCell.h"
#include "model/TNJsonDocument.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNValuactionListViewController)

namespace {
const QString kItemCell = QStringLiteral("TNValuationListItemCell");

// The page of an answer's "data"; nullptr when it has none.
std::shared_ptr<TNOrderListPageResult> pageOf(RTAPIBaseManager *manager)
{
    const std::shared_ptr<const TNJsonDocument> &json = manager->fetchedJson();
    const TNJsonValue data = json ? json->root().value("data") : TNJsonValue();
    return data.isObject() ? TNOrderListPageResult::initWithJson(data) : nullptr;
}
} // namespace

TNValuactionListViewController::TNValuactionListViewController(QObject *parent) : tk::ViewController(parent) {}

bool TNValuactionListViewController::passes(const TNOrderInfo &order, qint64 filterType)
{
    if (filterType == TNValuationListFilterView::kWaiting)
        return !order.valuation();
    if (filterType == TNValuationListFilterView::kRated)
        return order.valuation() != nullptr;
    return true;
}

QVariantMap TNValuactionListViewController::filterParams(qint64 filterType)
{
    if (filterType == TNValuationListFilterView::kRated)
        return {{QStringLiteral("valuation"), QStringLiteral("true")}};
    if (filterType == TNValuationListFilterView::kWaiting)
        return {{QStringLiteral("valuation"), QStringLiteral("false")}};
    return {};
}

void TNValuactionListViewController::loadView()
{
    auto *view = new tk::View;
    view->setBackgroundColor(TNUIColors::pageBackground());
    m_filterView = new TNValuationListFilterView(view);
    m_filterView->setObjectName(QStringLiteral("filterView"));
    m_tableView = new tk::TableView(tk::TableView::Style::Plain, view);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_filterView);
    column->addWidget(m_tableView, 1);
    setView(view);
}

void TNValuactionListViewController::viewDidLoad()
{
    tk::ViewController::viewDidLoad();
    setTitle(QStringLiteral("我的评价"));
    m_filterType = TNValuationListFilterView::kAll;
    m_filterView->setDelegate(this);
    m_tableView->setBackgroundColor(TNUIColors::pageBackground());
    m_tableView->setEstimatedRowHeight(kEstimatedRowHeight);
    m_tableView->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    // Rows come from data: cells that scroll off serve other orders.
    m_tableView->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    m_tableView->registerClass(kItemCell, kItemCell);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_header = new tk::RefreshHeader(this, [this] { reloadData(); });
    m_header->attachTo(m_tableView);
    m_footer = new tk::LoadMoreFooter(this, [this] { loadMoreData(); });
    m_footer->attachTo(m_tableView);
    m_emptyView = new TNEmptyView(m_tableView->rect(), QStringLiteral("暂无记录"));
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_tableView->addOverlayView(m_emptyView);
    updateViews();
}

void TNValuactionListViewController::viewWillAppear(bool animated)
{
    tk::ViewController::viewWillAppear(animated);
    if (tk::NavigationController *navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setShadowImage(tk::Image());
    }
    loadData();
}

std::shared_ptr<TNAPIValuationListManager> TNValuactionListViewController::valuationListManager()
{
    if (!m_valuationListManager) {
        TNCalls::Hooks hooks;
        hooks.params = [this] {
            QVariantMap params = m_pageParam.toDictionary();
            params.insert(filterParams(m_filterType));
            return params;
        };
        hooks.success = [this](RTAPIBaseManager *manager) { loaded(manager); };
        hooks.failure = [this](RTAPIBaseManager *) { loadFailed(); };
        m_valuationListManager = m_calls.make<TNAPIValuationListManager>(std::move(hooks));
        // Only the latest load's answer counts: a filter change replaces the running request.
        m_valuationListManager->setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
    }
    return m_valuationListManager;
}

void TNValuactionListViewController::loadData()
{
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."));
    reloadData();
}

void TNValuactionListViewController::reloadData() { load(1); }

void TNValuactionListViewController::loadMoreData()
{
    if (isLoading() || !m_pageResult || !m_hasMore) {
        updateViews(); // a footer that began loading for nothing stops
        return;
    }
    load(m_pageResult->page() + 1);
}

void TNValuactionListViewController::load(qint64 page)
{
    m_pageParam.setPage(page);
    m_loadingPage = page;
    valuationListManager()->loadData();
}

void TNValuactionListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    m_filterType = filterType;
    loadData();
}

void TNValuactionListViewController::loaded(RTAPIBaseManager *manager)
{
    TNUIUtils::hideMsg();
    const qint64 asked = m_loadingPage;
    m_loadingPage = 0;
    std::shared_ptr<TNOrderListPageResult> next = pageOf(manager);
    if (!next) {
        next = std::make_shared<TNOrderListPageResult>();
        next->setPage(asked);
    }
    if (next->page() != asked) {
        updateViews(); // an answer for another page than the one asked
        return;
    }
    const qint64 inPage = next->rows().size();
    if (asked > 1 && m_pageResult) {
        // A row already held is not shown twice; an empty later page leaves the held page as it is.
        QSet<QString> held;
        for (const auto &order : m_pageResult->rows())
            held.insert(order->id());
        auto rows = m_pageResult->rows();
        for (const auto &order : next->rows())
            if (order && !held.contains(order->id()))
                rows.append(order);
        if (inPage == 0)
            next->setPage(m_pageResult->page());
        next->setRows(rows);
    }
    m_pageResult = next;
    m_hasMore = inPage > 0 && next->page() < next->total();
    filter();
}

void TNValuactionListViewController::loadFailed()
{
    TNUIUtils::hideMsg();
    m_loadingPage = 0;
    updateViews();
}

void TNValuactionListViewController::filter()
{
    m_items.clear();
    if (m_pageResult)
        for (const auto &order : m_pageResult->rows())
            if (order && passes(*order, m_filterType))
                m_items.append(order);
    m_tableView->reloadData();
    updateViews();
}

void TNValuactionListViewController::updateViews()
{
    if (m_header && m_loadingPage != 1)
        m_header->endRefreshing();
    if (m_footer) {
        m_footer->setFooterHidden(m_items.isEmpty());
        if (m_loadingPage <= 1) {
            if (m_hasMore)
                m_footer->endRefreshing();
            else
                m_footer->endRefreshingWithNoMoreData();
        }
    }
    if (m_emptyView)
        m_emptyView->setVisible(m_pageResult && m_items.isEmpty());
}

int TNValuactionListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? int(m_items.size()) : 0;
}

tk::TableViewCell *TNValuactionListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                         const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNValuationListItemCell *>(tableView->dequeueReusableCell(kItemCell, indexPath));
    if (cell)
        cell->setOrderInfo(m_items.value(indexPath.row()));
    return cell;
}

void TNValuactionListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<TNOrderInfo> order = m_items.value(indexPath.row());
    tk::NavigationController *navigation = navigationController();
    if (!order || !navigation)
        return;
    if (order->valuation()) {
        auto *detail = new TNValuationDetailViewController;
        detail->setValuation(order->valuation());
        navigation->pushViewController(detail, true);
    } else {
        auto *form = new TNValuationEditViewController;
        form->setOrderNo(order->id());
        navigation->pushViewController(form, true);
    }
}

#include "moc_TNValuactionListViewController.cpp"
