#pragma once
// Step 2 of the order flow ("支付配送"): the payment method and the delivery modes at both ends. The rows show
// what the order holds when they are made (segment 0 on a new order); "下一步" writes the choices and their
// names into the order, with no check, and goes on to step 3.
#include <QPointer>

#include "ordering/TNCargoOrderSubmitBaseViewController.h"

class TNCargoOrderSubmitStep2ViewController : public TNCargoOrderSubmitBaseViewController
{
    Q_OBJECT
public:
    explicit TNCargoOrderSubmitStep2ViewController(QObject *parent = nullptr);

    quint64 curStep() const override { return 2; }

    void didTouchUpNextButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;

private:
    // The rows already filled from the order: a row asked for again keeps what the shipper chose on it.
    QPointer<tk::TableViewCell> m_filledPayment;
    QPointer<tk::TableViewCell> m_filledLogistics;
};
