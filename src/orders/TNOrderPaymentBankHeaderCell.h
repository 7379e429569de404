#pragma once
// Section title "网银支付" of the payment screen.
#include "orders/TNOrderPaymentSectionTitleCell.h"

class TNOrderPaymentBankHeaderCell : public TNOrderPaymentSectionTitleCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentBankHeaderCell(QWidget *parent = nullptr);
};
