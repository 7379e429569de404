#pragma once
// Section title "第三方平台支付" of the payment screen.
#include "orders/TNOrderPaymentSectionTitleCell.h"

class TNOrderPaymentThirdHeaderCell : public TNOrderPaymentSectionTitleCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentThirdHeaderCell(QWidget *parent = nullptr);
};
