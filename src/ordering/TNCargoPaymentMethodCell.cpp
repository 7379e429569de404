#include "ordering/TNCargoPaymentMethodCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoPaymentMethodCell)

TNCargoPaymentMethodCell::TNCargoPaymentMethodCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(paymentMethodView());
}

TNCargoPaymentMethodView *TNCargoPaymentMethodCell::paymentMethodView()
{
    if (!m_paymentMethodView) {
        m_paymentMethodView = new TNCargoPaymentMethodView(contentView());
        m_paymentMethodView->setObjectName(QStringLiteral("paymentMethodView"));
    }
    return m_paymentMethodView;
}

#include "moc_TNCargoPaymentMethodCell.cpp"
