/*
 * Registers the web bank row class with the platform registry, then fills the shared payment cell
 * with this channel's title, fee note and icon.
 */
#include "orders/TNOrderPaymentWebBankCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentWebBankCell)

TNOrderPaymentWebBankCell::TNOrderPaymentWebBankCell(QWidget *parent)
    : TNOrderPaymentBaseCell(parent)
{
    setChannel(QStringLiteral("个人网银"), QStringLiteral("将由银行收取0.5%的手续费"), QStringLiteral("personal_bank.png"));
}

#include "moc_TNOrderPaymentWebBankCell.cpp"
