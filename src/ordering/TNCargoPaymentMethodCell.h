#pragma once
// The payment method row of the payment and delivery step; forwards to its view.
#include "ordering/TNCargoPaymentMethodView.h"
#include "ui/TNHostCell.h"

class TNCargoPaymentMethodCell : public TNHostCell<TNCargoPaymentMethodView>
{
    Q_OBJECT
public:
    explicit TNCargoPaymentMethodCell(QWidget *parent = nullptr)
        : TNHostCell(QStringLiteral("paymentMethodView"), {8, 0, 8, 0}, parent) {}

    TNCargoPaymentMethodView *paymentMethodView() const { return hostedView(); }

    qint64 methodSelected() { return paymentMethodView()->methodSelected(); }
    void setMethodSelected(qint64 index) { paymentMethodView()->setMethodSelected(index); }
    QString methodNameSelected() { return paymentMethodView()->methodNameSelected(); }
};
