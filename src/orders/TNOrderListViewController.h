#pragma once
// "运单管理", the root of the waybills tab: the logged-in member's orders from "order/my.do", twenty a page, by the
// status chosen in the filter bar above the table; a row opens the order's detail, "立即付款" the payment screen,
// the search button the waybill search. The rows page through TNPagedList with its rules (an appearance asks the
// pages held again in place, a login page 1, a filter change page 1 at the top; a logout empties the list at once,
// so no rows of another member are ever shown). Logged out (also after "QZ99999") it shows the please-log-in view
// and sends nothing. A push about an order it shows asks the pages held again in place. It keeps each loaded order as a compact row (TNOrderListRow: the order's JSON), not as an
// order model, so what it holds grows by about that JSON per order.
#include <QPointer>
#include <memory>

#include "model/TNOrderInfo.h"
#include "orders/TNAPIOrderListManager.h"
#include "orders/TNOrderListFilterView.h"
#include "orders/TNOrderListItemCellDelegate.h"
#include "orders/TNOrderListRow.h"
#include "orders/TNOrderPaymentDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "ui/TNEmptyView.h"
#include "ui/TNLoginRequireView.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

class TNOrderListViewController : public TNTableViewController,
                                  public TNOrderListFilterViewDelegate,
                                  public TNOrderListItemCellDelegate,
                                  public TNLoginRequireViewDelegate,
                                  public TNOrderPaymentDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 20;

    explicit TNOrderListViewController(QObject *parent = nullptr);
    ~TNOrderListViewController() override;

    // The orders of the rows shown, in table order (every page loaded so far): each the object a row hands on
    // while it is held, else made again from its row.
    QList<std::shared_ptr<TNOrderInfo>> items() const;
    const TNPagedList<TNOrderListRow> &orders() const { return m_orders; }
    qint64 filterType() const { return m_filterType; }

    // The list's manager (the list owns it).
    std::shared_ptr<TNAPIOrderListManager> orderListManager() const
    {
        return std::static_pointer_cast<TNAPIOrderListManager>(m_orders.manager());
    }
    TNOrderListFilterView *filterView() const { return qobject_cast<TNOrderListFilterView *>(topBar()); }
    TNLoginRequireView *loginRequireView() const { return m_loginRequireView; }
    tk::BarButtonItem *searchButton() const { return m_searchButton; }
    TNEmptyView *emptyView() const { return m_orders.emptyView(); }
    tk::RefreshHeader *refreshHeader() const { return m_orders.refreshHeader(); }
    tk::LoadMoreFooter *loadMoreFooter() const { return m_orders.loadMoreFooter(); }

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didTouchUpFilterButton(tk::Button *button, qint64 filterType) override;
    void didTouchUpOrderItemActionButton(tk::Button *button, const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void didRequireLogin() override;
    // Payment results change nothing here: the list shows what the service says when it is next shown.
    void paymentSuccess(const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void paymentCancel(const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void paymentError(const std::shared_ptr<TNOrderInfo> &orderInfo, const QString &errorCode) override;

protected:
    QWidget *makeTopBar() override;
    void configTableView() override;
    int dataRowCount() const override { return m_orders.count(); }
    QString dataCellClass() const override { return QStringLiteral("TNOrderListItemCell"); }
    void configureDataCell(tk::TableViewCell *cell, int row) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    enum class Start { FirstPage, PagesHeld, Filter };
    // With "加载中...": page 1 (login), the pages held again in place (appearance), or page 1 of another filter.
    void loadData(Start start);
    void renderView(bool logined);
    QVariantMap filterParams() const;
    void failed(RTAPIBaseManager *manager);
    // The title follows the rows loaded.
    void updateTitle();
    bool holdsOrder(const QString &orderNo) const;

    qint64 m_filterType = TNOrderInfo::kOuterStatusAll;
    TNLoginRequireView *m_loginRequireView = nullptr;
    QPointer<tk::BarButtonItem> m_searchButton;
    // Last member: its load is cancelled and its views go before anything else of the screen.
    TNPagedList<TNOrderListRow> m_orders{std::make_shared<TNAPIOrderListManager>(), kRowsPerPage};
};
