#pragma once
// The second row of the order detail: when the order was placed, when it was loaded (or is expected to be), when it
// arrived (or is expected to: the loading time plus the promised hours), beside the freight box.
#include <memory>

#include "model/TNOrderInfo.h"
#include "orders/TNOrderPriceView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderDetailTimeCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderDetailTimeCell(QWidget *parent = nullptr);

    // Fills the three lines and the freight box from the order.
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);
    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }

    // The three lines for an order.
    static QString orderTimeText(const TNOrderInfo &order);
    static QString loadTimeText(const TNOrderInfo &order);
    static QString arriveTimeText(const TNOrderInfo &order);

    tk::Label *orderTimeLabel() const { return m_orderTimeLabel; }
    tk::Label *loadTimeLabel() const { return m_loadTimeLabel; }
    tk::Label *arrivePromiseTimeLabel() const { return m_arrivePromiseTimeLabel; }
    TNOrderPriceView *priceView() const { return m_priceView; }

private:
    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::Label *m_orderTimeLabel = nullptr;
    tk::Label *m_loadTimeLabel = nullptr;
    tk::Label *m_arrivePromiseTimeLabel = nullptr;
    TNOrderPriceView *m_priceView = nullptr;
};
