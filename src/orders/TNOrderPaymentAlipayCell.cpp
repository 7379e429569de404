#include "orders/TNOrderPaymentAlipayCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentAlipayCell)

TNOrderPaymentAlipayCell::TNOrderPaymentAlipayCell(QWidget *parent)
    : TNOrderPaymentBaseCell(parent)
{
    setChannel(QStringLiteral("支付宝"), QStringLiteral("将由支付宝收取1.2%的手续费"), QStringLiteral("alipay.png"));
    // Separates it from the WeChat row that follows in the same section.
    addBottomHairline();
}

#include "moc_TNOrderPaymentAlipayCell.cpp"
