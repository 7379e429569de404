#pragma once
// The payment method row of the payment and delivery step; forwards to its view.
#include <QPointer>

#include "ordering/TNCargoPaymentMethodView.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNCargoPaymentMethodCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoPaymentMethodCell(Style style = Style::Default,
                                      const QString &reuseIdentifier = QStringLiteral("TNCargoPaymentMethodCell"),
                                      QWidget *parent = nullptr);

    TNCargoPaymentMethodView *paymentMethodView();

    qint64 methodSelected() { return paymentMethodView()->methodSelected(); }
    void setMethodSelected(qint64 index) { paymentMethodView()->setMethodSelected(index); }
    QString methodNameSelected() { return paymentMethodView()->methodNameSelected(); }

private:
    QPointer<TNCargoPaymentMethodView> m_paymentMethodView;
};
