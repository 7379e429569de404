#include "member/TNValuactionListViewController.h"

#include <QVBoxLayout>

#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationListItemCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNValuactionListViewController)

namespace {
const QString kValuactionListScreenItemCell = QStringLiteral("TNValuationListItemCell");
const QString kLoading = QStringLiteral("加载中...");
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
    m_tableView->registerClass(kValuactionListScreenItemCell, kValuactionListScreenItemCell);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_orders.setExtraParams([this] { return filterParams(m_filterType); });
    m_orders.setShown([this](const TNOrderInfo &order) { return passes(order, m_filterType); });
    connect(&m_orders, &TNPagedListBase::loadEnded, this, [this] { hideLoadingMessage(); });
    m_orders.bind(m_tableView, {.emptyText = QStringLiteral("暂无记录")});
}

void TNValuactionListViewController::viewWillAppear(bool animated)
{
    tk::ViewController::viewWillAppear(animated);
    if (tk::NavigationController *navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setShadowImage(tk::Image());
    }
    loadData(Start::PagesHeld);
}

void TNValuactionListViewController::loadData(Start start)
{
    // A message still on screen (the form's "评价成功" on the way back) keeps its time instead of giving way.
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    if (!overlay->isShowing() || overlay->kind() == tk::MessageOverlay::Kind::Info)
        TNUIUtils::showInfoMsg(kLoading, this);
    if (start == Start::PagesHeld)
        m_orders.refresh();
    else
        reloadData();
}

void TNValuactionListViewController::reloadData() { m_orders.reload(); }

void TNValuactionListViewController::loadMoreData() { m_orders.loadMore(); }

void TNValuactionListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    m_filterType = filterType;
    // The held rows follow the chosen filter at once; page 1 of it replaces them.
    m_orders.refilter();
    loadData();
}

void TNValuactionListViewController::hideLoadingMessage() { TNUIUtils::hideMsg(this); }

int TNValuactionListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? m_orders.count() : 0;
}

tk::TableViewCell *TNValuactionListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                         const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNValuationListItemCell *>(
        tableView->dequeueReusableCell(kValuactionListScreenItemCell, indexPath));
    if (cell)
        cell->setOrderInfo(m_orders.at(indexPath.row()));
    return cell;
}

void TNValuactionListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<TNOrderInfo> order = m_orders.at(indexPath.row());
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
