#pragma once
// "我的评价": the member's orders with their rating state, from "valuation/list.do" page by page, under a filter bar
// (全部, 已评价, 待评价), paged through the shared paged list. The filter is sent ("valuation" "true"/"false") and
// applied again to the held rows, so a rated order never shows under "待评价". A rated row opens its valuation, an
// unrated one the rating form; every appearance asks the pages held again and puts them in place (so a rating just
// sent shows on return, on the rows the person left), a filter change asks page 1. Paging follows the service's
// pages, not the rows the filter leaves: a page whose rows are all filtered out is not an empty page and does not
// end paging.
#include <memory>

#include "member/TNAPIValuationListManager.h"
#include "member/TNValuationListFilterView.h"
#include "model/TNOrderInfo.h"
#include "ui/TNEmptyView.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

class TNValuactionListViewController : public TNTableViewController, public TNValuationListFilterViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 20;

    explicit TNValuactionListViewController(QObject *parent = nullptr);

    qint64 filterType() const { return m_filterType; }
    TNValuationListFilterView *filterView() const { return qobject_cast<TNValuationListFilterView *>(topBar()); }
    TNEmptyView *emptyView() const { return m_orders.emptyView(); }
    // Every row held since the last page 1 (allRows()) and the rows shown, those that pass the filter (rows()).
    const TNPagedList<TNOrderInfo> &orders() const { return m_orders; }
    const QList<std::shared_ptr<TNOrderInfo>> &items() const { return m_orders.rows(); }
    bool isLoading() const { return m_orders.isLoading(); }
    // The list's manager (the list owns it).
    std::shared_ptr<TNAPIValuationListManager> valuationListManager() const
    {
        return std::static_pointer_cast<TNAPIValuationListManager>(m_orders.manager());
    }

    // The filter bar: another filter shows the held rows through it and asks its page 1.
    void didTouchUpFilterButton(tk::Button *button, qint64 filterType) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QWidget *makeTopBar() override;
    void configTableView() override;
    int dataRowCount() const override { return m_orders.count(); }
    QString dataCellClass() const override { return QStringLiteral("TNValuationListItemCell"); }
    void configureDataCell(tk::TableViewCell *cell, int row) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    qint64 m_filterType = TNValuationListFilterView::kAll;
    // Last: its running load is cancelled before anything else of the screen goes.
    TNPagedList<TNOrderInfo> m_orders{std::make_shared<TNAPIValuationListManager>(), kRowsPerPage};
};
