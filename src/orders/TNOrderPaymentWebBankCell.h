#pragma once
// The UnionPay (web bank) channel row of the payment screen: "个人网银", "将由银行收取0.5%的手续费".
#include "orders/TNOrderPaymentBaseCell.h"

class TNOrderPaymentWebBankCell : public TNOrderPaymentBaseCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentWebBankCell(QWidget *parent = nullptr);
};
