#pragma once
// One order (waybill), read-only, in four sections: the header, times and price, sender and receiver with their
// call buttons, and the link to the trace; the cargo rows under "运单货物 (n)"; the cargo pictures (when there are
// any); the remark. Handed an order, it shows that object as it is and sends nothing; handed only a number, it
// reads the order once with "order/get.do" and shows no rows until the answer ("订单不存在" on any failure).
#include <memory>

#include "app/TNOrderDetailScreen.h"
#include "model/TNOrderInfo.h"
#include "orders/TNAPIOrderDetailManager.h"
#include "orders/TNCargoPhotoCellDelegate.h"
#include "ui/TNTableViewController.h"

class TNOrderDetailViewController : public TNTableViewController,
                                    public TNOrderDetailScreen,
                                    public TNCargoPhotoCellDelegate
{
    Q_OBJECT
public:
    enum Section { HeaderSection = 0, CargoSection = 1, PhotoSection = 2, RemarkSection = 3, SectionCount = 4 };

    explicit TNOrderDetailViewController(QObject *parent = nullptr);

    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    void setOrderNo(const QString &orderNo) override { m_orderNo = orderNo; }
    QString orderNo() const { return m_orderNo; }

    // Made on first use; its load cancels one still running.
    std::shared_ptr<TNAPIOrderDetailManager> orderDetailManager();

    std::optional<int> numberOfSectionsInTableView(tk::TableView *tableView) override;
    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<QString> titleForHeaderInSection(tk::TableView *tableView, int section) override;
    void willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    // A thumbnail of the picture row: the picture in the preview.
    void didTapPhoto(const QString &url) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    void loaded(RTAPIBaseManager *manager);

    std::shared_ptr<TNOrderInfo> m_orderInfo;
    QString m_orderNo;
    std::shared_ptr<TNAPIOrderDetailManager> m_orderDetailManager;
};
