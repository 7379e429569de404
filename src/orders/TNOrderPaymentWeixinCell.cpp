#include "orders/TNOrderPaymentWeixinCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentWeixinCell)

TNOrderPaymentWeixinCell::TNOrderPaymentWeixinCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNOrderPaymentBaseCell(style, reuseIdentifier, parent)
{
    setChannel(QStringLiteral("微信支付"), QStringLiteral("推荐安装微信6.0以上版本"), QStringLiteral("weixin.png"));
}

#include "moc_TNOrderPaymentWeixinCell.cpp"
