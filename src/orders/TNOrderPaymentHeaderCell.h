#pragma once
// The payment screen's first row: the order icon, "订单编号:" with the order number and "订单总金额:" with the
// amount to pay (without any channel's surcharge).
#include <memory>

#include "model/TNOrderInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentHeaderCell(QWidget *parent = nullptr);

    // Sets the number ("" without id) and the amount ("%.2f" of payAmount's single-precision value, 0.00 without).
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);
    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *orderNoLabel() const { return m_orderNoLabel; }
    tk::Label *orderPriceLabel() const { return m_orderPriceLabel; }
    tk::Label *noLabel() const { return m_noLabel; }
    tk::Label *priceLabel() const { return m_priceLabel; }

private:
    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::ImageView *m_iconImageView;
    tk::Label *m_orderNoLabel;
    tk::Label *m_orderPriceLabel;
    tk::Label *m_noLabel;
    tk::Label *m_priceLabel;
};
