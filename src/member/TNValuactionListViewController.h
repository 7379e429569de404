#pragma once
// "我的评价": the member's orders with their rating state, from "valuation/list.do" page by page, under a filter bar
// (全部, 已评价, 待评价). The filter is sent ("valuation" "true"/"false") and applied again to the rows of each answer,
// so a rated order never shows under "待评价". A rated row opens its valuation, an unrated one the rating form;
// every appearance and every filter change asks page 1 (so a rating just sent shows on return), load-more the held
// page + 1. Only the latest request's answer counts; a failure stops the spinners and keeps rows and page; an empty
// later page, or the last one, ends paging.
#include <QList>
#include <QPointer>
#include <memory>

#include "member/TNAPIValuationListManager.h"
#include "member/TNValuationListFilterView.h"
#include "model/TNOrderListPageResult.h"
#include "model/TNPageParam.h"
#include "net/TNCalls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "ui/TNEmptyView.h"

namespace tk {
class LoadMoreFooter;
class RefreshHeader;
} // namespace tk

class TNValuactionListViewController : public tk::ViewController,
                                       public tk::TableViewDataSource,
                                       public tk::TableViewDelegate,
                                       public TNValuationListFilterViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kEstimatedRowHeight = 140;

    explicit TNValuactionListViewController(QObject *parent = nullptr);

    qint64 filterType() const { return m_filterType; }
    // Whether an order passes the client filter of a filter type.
    static bool passes(const TNOrderInfo &order, qint64 filterType);
    // The filter's parameter: "valuation" "true" (rated), "false" (waiting), nothing for all.
    static QVariantMap filterParams(qint64 filterType);

    TNValuationListFilterView *filterView() const { return m_filterView; }
    tk::TableView *tableView() const { return m_tableView; }
    TNEmptyView *emptyView() const { return m_emptyView; }
    // Every row held since the last page 1, and the rows shown (those that pass the filter).
    std::shared_ptr<TNOrderListPageResult> pageResult() const { return m_pageResult; }
    const QList<std::shared_ptr<TNOrderInfo>> &items() const { return m_items; }
    bool isLoading() const { return m_loadingPage > 0; }

    // "加载中..." and page 1 (appearance); pull-down and filter change ask page 1, load-more the held page + 1.
    void loadData();
    void reloadData();
    void loadMoreData();
    std::shared_ptr<TNAPIValuationListManager> valuationListManager();

    // The filter bar: another filter reloads page 1 with "加载中...".
    void didTouchUpFilterButton(tk::Button *button, qint64 filterType) override;

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void load(qint64 page);
    void loaded(RTAPIBaseManager *manager);
    void loadFailed();
    void filter();
    void updateViews();

    qint64 m_filterType = TNValuationListFilterView::kAll;
    TNPageParam m_pageParam;
    qint64 m_loadingPage = 0;
    bool m_hasMore = false;
    std::shared_ptr<TNOrderListPageResult> m_pageResult;
    QList<std::shared_ptr<TNOrderInfo>> m_items;
    QPointer<TNValuationListFilterView> m_filterView;
    QPointer<tk::TableView> m_tableView;
    QPointer<tk::RefreshHeader> m_header;
    QPointer<tk::LoadMoreFooter> m_footer;
    QPointer<TNEmptyView> m_emptyView;
    std::shared_ptr<TNAPIValuationListManager> m_valuationListManager;
    // Last: cancels the pending request before anything else of the screen goes.
    TNCalls m_calls;
};
