#include "orders/TNOrderPaymentThirdHeaderCell.h"

#include "orders/TNOrderPaymentBankHeaderCell.h"
#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderPaymentThirdHeaderCell)

TNOrderPaymentThirdHeaderCell::TNOrderPaymentThirdHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_titleLabel(TNOrderPaymentBankHeaderCell::addSectionTitle(this, QStringLiteral("第三方平台支付")))
{
}

#include "moc_TNOrderPaymentThirdHeaderCell.cpp"
