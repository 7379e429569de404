#pragma once
// The Alipay channel row of the payment screen: "支付宝", "将由支付宝收取1.2%的手续费".
#include "orders/TNOrderPaymentBaseCell.h"

class TNOrderPaymentAlipayCell : public TNOrderPaymentBaseCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentAlipayCell(QWidget *parent = nullptr);
};
