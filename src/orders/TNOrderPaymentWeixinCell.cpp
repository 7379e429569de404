/*
 * Registers the WeChat Pay row class with the platform registry, then fills the shared payment
 * cell with this channel's title, version note and icon.
 */
#include "orders/TNOrderPaymentWeixinCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentWeixinCell)

TNOrderPaymentWeixinCell::TNOrderPaymentWeixinCell(QWidget *parent)
    : TNOrderPaymentBaseCell(parent)
{
    setChannel(QStringLiteral("微信支付"), QStringLiteral("推荐安装微信6.0以上版本"), QStringLiteral("weixin.png"));
}

#include "moc_TNOrderPaymentWeixinCell.cpp"
