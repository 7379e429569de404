/*
 * Step 2 shows the payment method and logistics rows. It fills each one from the shared order only
 * the first time a given cell object is configured. On "下一步" it reads the choices back into the
 * order, then the base moves forward. The QPointer members remember which cell was filled: a
 * reconfigured cell keeps the shipper's changes, while a newly made cell (a different pointer, or
 * one cleared when the old cell was deleted) is filled again.
 */
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"

#include "ordering/TNCargoLogisticsInfoCell.h"
#include "ordering/TNCargoPaymentMethodCell.h"
#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoOrderSubmitStep2ViewController)

namespace {
const QString kPaymentCell = QStringLiteral("TNCargoPaymentMethodCell");
const QString kLogisticsCell = QStringLiteral("TNCargoLogisticsInfoCell");
} // namespace

TNCargoOrderSubmitStep2ViewController::TNCargoOrderSubmitStep2ViewController(QObject *parent)
    : TNCargoOrderSubmitBaseViewController(parent)
{
}

QStringList TNCargoOrderSubmitStep2ViewController::makeCellIdArray() const
{
    // Row indices: 3 is payment, 4 a separator and 5 logistics.
    return baseCellIds() + QStringList{kPaymentCell, QStringLiteral("TNSeparatorLineCell"), kLogisticsCell};
}

void TNCargoOrderSubmitStep2ViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                          const tk::IndexPath &indexPath)
{
    TNCargoOrderSubmitBaseViewController::configureCell(cell, cellId, indexPath);
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    // With no order only the base rows are filled, and neither pointer is set.
    if (!order)
        return;
    if (auto *payment = qobject_cast<TNCargoPaymentMethodCell *>(cell)) {
        // If the filled cell is dequeued again, the order's older value is not written back over
        // the shipper's choice.
        if (m_filledPayment != cell) {
            payment->setMethodSelected(order->pay_type());
            m_filledPayment = cell;
        }
    } else if (auto *logistics = qobject_cast<TNCargoLogisticsInfoCell *>(cell)) {
        if (m_filledLogistics != cell) {
            logistics->setLogisticsInfo(order->logisticsInfo());
            m_filledLogistics = cell;
        }
    }
}

void TNCargoOrderSubmitStep2ViewController::didTouchUpNextButton(tk::Button *button)
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    if (!order)
        return;
    // cellForCellId makes the rows when they are off screen, so the choices are read even when the
    // rows were never shown.
    auto *payment = qobject_cast<TNCargoPaymentMethodCell *>(cellForCellId(kPaymentCell));
    auto *logistics = qobject_cast<TNCargoLogisticsInfoCell *>(cellForCellId(kLogisticsCell));
    // When a cell cannot be found, the order keeps the values it already holds.
    if (payment) {
        order->setPay_type(payment->methodSelected());
        order->setPay_type_name(payment->methodNameSelected());
    }
    if (logistics)
        order->setLogisticsInfo(logistics->logisticsInfo());
    // There is no check here; the base moves on to step 3.
    TNCargoOrderSubmitBaseViewController::didTouchUpNextButton(button);
}

#include "moc_TNCargoOrderSubmitStep2ViewController.cpp"
