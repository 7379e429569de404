#pragma once
// "运单管理", the root of the waybills tab: the logged-in member's orders from "order/my.do", twenty a page, by the
// status chosen in the filter bar, with pull-down and load-more; a row opens the order's detail, "立即付款" the
// payment screen, the search button the waybill search. Paging: page 1 on appearance, login, pull-down and a
// filter change; the held page + 1 on load-more; only the latest load counts; a failure keeps rows and page; an
// empty page ends paging; a logout empties the list at once, so no rows of another member are ever shown. Logged
// out (also after "QZ99999") it shows the please-log-in view and sends nothing.
#include <QPointer>
#include <memory>

#include "model/TNOrderInfo.h"
#include "model/TNOrderListPageResult.h"
#include "model/TNPageParam.h"
#include "net/TNCalls.h"
#include "orders/TNAPIOrderListManager.h"
#include "orders/TNOrderListFilterView.h"
#include "orders/TNOrderListItemCellDelegate.h"
#include "orders/TNOrderListReformer.h"
#include "orders/TNOrderPaymentDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "ui/TNEmptyView.h"
#include "ui/TNLoginRequireView.h"

class TNOrderListViewController : public tk::ViewController,
                                  public tk::TableViewDataSource,
                                  public tk::TableViewDelegate,
                                  public TNOrderListFilterViewDelegate,
                                  public TNOrderListItemCellDelegate,
                                  public TNLoginRequireViewDelegate,
                                  public TNOrderPaymentDelegate
{
    Q_OBJECT
public:
    static constexpr int kRows = 20;

    explicit TNOrderListViewController(QObject *parent = nullptr);
    ~TNOrderListViewController() override;

    QList<std::shared_ptr<TNOrderInfo>> items() const { return m_items; }
    std::shared_ptr<TNOrderListPageResult> pageResult() const { return m_pageResult; }
    qint64 filterType() const { return m_filterType; }
    // The page number the last request asked for.
    qint64 requestedPage() const { return m_pageParam.page(); }

    std::shared_ptr<TNAPIOrderListManager> orderListManager();
    TNOrderListFilterView *filterView() const { return m_filterView; }
    tk::TableView *tableView() const { return m_tableView; }
    TNLoginRequireView *loginRequireView() const { return m_loginRequireView; }
    tk::BarButtonItem *searchButton() const { return m_searchButton; }
    TNEmptyView *emptyView();
    tk::RefreshHeader *refreshHeader() const { return m_refreshHeader; }
    tk::LoadMoreFooter *loadMoreFooter() const { return m_loadMoreFooter; }

    // Page 1 with the "加载中..." overlay (appearance, login).
    void loadData();
    // Page 1 (pull-down, filter change).
    void reloadData();
    // The page after the one held (the footer at the end of the list).
    void loadMoreData();
    void didTouchUpSearchButton();

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didTouchUpFilterButton(tk::Button *button, qint64 filterType) override;
    void didTouchUpOrderItemActionButton(tk::Button *button, const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void didRequireLogin() override;
    // Payment results change nothing here: the list shows what the service says when it is next shown.
    void paymentSuccess(const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void paymentCancel(const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void paymentError(const std::shared_ptr<TNOrderInfo> &orderInfo, const QString &errorCode) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void configView();
    void configNavItem();
    void configTableView();
    void renderView(bool logined);
    void requestPage(qint64 page);
    QVariantMap params() const;
    void loaded(RTAPIBaseManager *manager);
    void failed(RTAPIBaseManager *manager);
    void filterData();
    // Forgets every row and the held page (a logout).
    void clearRows();

    QList<std::shared_ptr<TNOrderInfo>> m_items;
    std::shared_ptr<TNOrderListPageResult> m_pageResult;
    qint64 m_filterType = TNOrderInfo::kOuterStatusAll;
    TNPageParam m_pageParam;
    TNOrderListReformer m_orderListReformer;
    std::shared_ptr<TNAPIOrderListManager> m_orderListManager;
    TNOrderListFilterView *m_filterView = nullptr;
    tk::TableView *m_tableView = nullptr;
    TNLoginRequireView *m_loginRequireView = nullptr;
    QPointer<tk::BarButtonItem> m_searchButton;
    QPointer<TNEmptyView> m_emptyView;
    tk::RefreshHeader *m_refreshHeader = nullptr;
    tk::LoadMoreFooter *m_loadMoreFooter = nullptr;
    // Last member: cancelled and gone before anything else of the screen.
    TNCalls m_calls;
};
