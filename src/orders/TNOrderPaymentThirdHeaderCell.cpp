/*
 * A section title row that only passes its fixed text to the shared title base.
 */
#include "orders/TNOrderPaymentThirdHeaderCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentThirdHeaderCell)

TNOrderPaymentThirdHeaderCell::TNOrderPaymentThirdHeaderCell(QWidget *parent) : TNOrderPaymentSectionTitleCell(QStringLiteral("第三方平台支付"), parent) {}

#include "moc_TNOrderPaymentThirdHeaderCell.cpp"
