#pragma once
// "我的评价": the member's orders with their rating state, from "valuation/list.do" page by page, under a filter bar
// (全部, 已评价, 待评价), paged through the shared paged list. The filter is sent ("valuation" "true"/"false") and
// applied again to the held rows, so a rated order never shows under "待评价". A rated row opens its valuation, an
// unrated one the rating form; every appearance asks the pages held again and puts them in place (so a rating just
// sent shows on return, on the rows the person left), a filter change asks page 1, load-more the held page + 1. Paging
// follows the service's pages, not the rows the filter leaves: a page whose rows are all filtered out is not an empty
// page and does not end paging.
#include <QList>
#include <QPointer>
#include <memory>

#include "member/TNAPIValuationListManager.h"
#include "member/TNValuationListFilterView.h"
#include "model/TNOrderInfo.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "ui/TNEmptyView.h"
#include "ui/TNPagedList.h"

class TNValuactionListViewController : public tk::ViewController,
                                       public tk::TableViewDataSource,
                                       public tk::TableViewDelegate,
                                       public TNValuationListFilterViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kEstimatedRowHeight = 140;
    static constexpr int kRowsPerPage = 20;

    explicit TNValuactionListViewController(QObject *parent = nullptr);

    qint64 filterType() const { return m_filterType; }
    // Whether an order passes the client filter of a filter type.
    static bool passes(const TNOrderInfo &order, qint64 filterType);
    // The filter's parameter: "valuation" "true" (rated), "false" (waiting), nothing for all.
    static QVariantMap filterParams(qint64 filterType);

    TNValuationListFilterView *filterView() const { return m_filterView; }
    tk::TableView *tableView() const { return m_tableView; }
    TNEmptyView *emptyView() const { return m_orders.emptyView(); }
    // Every row held since the last page 1 (allRows()) and the rows shown, those that pass the filter (rows()).
    const TNPagedList<TNOrderInfo> &orders() const { return m_orders; }
    const QList<std::shared_ptr<TNOrderInfo>> &items() const { return m_orders.rows(); }
    bool isLoading() const { return m_orders.isLoading(); }

    enum class Start { FirstPage, PagesHeld };
    // "加载中..." (unless another message is still shown) and page 1 (filter change) or the pages held again
    // (appearance); pull-down asks page 1 without it, load-more the held page + 1.
    void loadData(Start start = Start::FirstPage);
    void reloadData();
    void loadMoreData();
    std::shared_ptr<TNAPIValuationListManager> valuationListManager() const { return m_valuationListManager; }

    // The filter bar: another filter shows the held rows through it and asks its page 1 (loadData).
    void didTouchUpFilterButton(tk::Button *button, qint64 filterType) override;

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Takes "加载中..." away once the load it was shown for has ended (an error shown meanwhile stays).
    void hideLoadingMessage();

    qint64 m_filterType = TNValuationListFilterView::kAll;
    QPointer<TNValuationListFilterView> m_filterView;
    QPointer<tk::TableView> m_tableView;
    std::shared_ptr<TNAPIValuationListManager> m_valuationListManager = std::make_shared<TNAPIValuationListManager>();
    // Last: its running load is cancelled before anything else of the screen goes.
    TNPagedList<TNOrderInfo> m_orders{m_valuationListManager, kRowsPerPage};
};
