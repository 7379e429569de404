/*
 * Lists the member's orders for rating under a filter bar. m_orders fetches pages with the
 * filter's "valuation" parameter and also hides held orders that fail the same test locally. Both
 * lambdas read m_filterType on each call, so a new filter applies to the next fetch or refilter.
 * Each appearance reloads the list. Tapping an order opens its rating detail when it has a
 * valuation, and the rating form otherwise.
 */
#include "member/TNValuactionListViewController.h"

#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationListItemCell.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNValuactionListViewController)

namespace {
// Whether an order passes the client filter of a filter type.
bool passesValuationFilter(const TNOrderInfo &order, qint64 filterType)
{
    // kWaiting keeps orders with no valuation and kRated keeps those with one; any other value
    // keeps every order.
    if (filterType == TNValuationListFilterView::kWaiting)
        return !order.valuation();
    if (filterType == TNValuationListFilterView::kRated)
        return order.valuation() != nullptr;
    return true;
}

// The filter's parameter: "valuation" "true" (rated), "false" (waiting), nothing for all.
QVariantMap valuationFilterParams(qint64 filterType)
{
    // Mirrors the client test above, so fetched pages and the local refilter agree: rated sends
    // "true", waiting "false", and other types add no key.
    if (filterType == TNValuationListFilterView::kRated)
        return {{QStringLiteral("valuation"), QStringLiteral("true")}};
    if (filterType == TNValuationListFilterView::kWaiting)
        return {{QStringLiteral("valuation"), QStringLiteral("false")}};
    return {};
}
} // namespace

TNValuactionListViewController::TNValuactionListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .noShadow = true});
    // The lambdas capture this and read m_filterType when called, not when set, so later filter
    // changes reach them.
    m_orders.setExtraParams([this] { return valuationFilterParams(m_filterType); });
    m_orders.setShown([this](const TNOrderInfo &order) { return passesValuationFilter(order, m_filterType); });
}

void TNValuactionListViewController::configTableView()
{
    TNTableViewController::configTableView();
    tk::TableView *table = tableView();
    table->setObjectName(QStringLiteral("tableView"));
    table->setBackgroundColor(TNUIColors::pageBackground());
    // An estimate only; actual row heights come from the cells.
    table->setEstimatedRowHeight(140);
}

QWidget *TNValuactionListViewController::makeTopBar()
{
    auto *filter = new TNValuationListFilterView;
    filter->setObjectName(QStringLiteral("filterView"));
    // The filter view reports taps to didTouchUpFilterButton through this delegate.
    filter->setDelegate(this);
    return filter;
}

void TNValuactionListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    setTitle(QStringLiteral("我的评价"));
    // With no orders the list shows "暂无记录".
    m_orders.bind(tableView(), {.emptyText = QStringLiteral("暂无记录")});
}

void TNValuactionListViewController::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    // A message still on screen (the form's "评价成功" on the way back) keeps its time.
    m_orders.showLoading(this);
    // Refreshing on every appearance picks up a rating just made in the pushed form.
    m_orders.refresh();
}

void TNValuactionListViewController::didTouchUpFilterButton(tk::Button *, qint64 filterType)
{
    m_filterType = filterType;
    // The held rows follow the chosen filter at once; page 1 of it replaces them.
    m_orders.refilter();
    m_orders.showLoading(this);
    m_orders.filterChanged();
}

void TNValuactionListViewController::configureDataCell(tk::TableViewCell *cell, int row)
{
    if (auto *item = qobject_cast<TNValuationListItemCell *>(cell))
        item->setOrderInfo(m_orders.at(row));
}

void TNValuactionListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // dataRowOf maps the table path to the data index, and a null result, such as a row with no
    // order, ends the tap.
    const std::shared_ptr<TNOrderInfo> order = m_orders.at(dataRowOf(indexPath));
    if (!order)
        return;
    // An order with a valuation opens its detail; without one, it opens the form keyed by the
    // order's id.
    if (order->valuation()) {
        auto *detail = new TNValuationDetailViewController;
        detail->setValuation(order->valuation());
        push(detail);
    } else {
        auto *form = new TNValuationEditViewController;
        form->setOrderNo(order->id());
        push(form);
    }
}

#include "moc_TNValuactionListViewController.cpp"
