/*
 * The "网银支付" section title row, registered by class name for the payment table.
 */
#include "orders/TNOrderPaymentBankHeaderCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentBankHeaderCell)

TNOrderPaymentBankHeaderCell::TNOrderPaymentBankHeaderCell(QWidget *parent) : TNOrderPaymentSectionTitleCell(QStringLiteral("网银支付"), parent) {}

#include "moc_TNOrderPaymentBankHeaderCell.cpp"
