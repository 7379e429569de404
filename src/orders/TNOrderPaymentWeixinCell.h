#pragma once
// The WeChat Pay channel row of the payment screen: "微信支付", "推荐安装微信6.0以上版本".
#include "orders/TNOrderPaymentBaseCell.h"

class TNOrderPaymentWeixinCell : public TNOrderPaymentBaseCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentWeixinCell(QWidget *parent = nullptr);
};
