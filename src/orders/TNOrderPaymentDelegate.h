#pragma once
// What the payment screen tells its delegate (the waybill list) about each result of a channel. A delegate that
// does not override an operation is told nothing.
#include <QString>
#include <memory>

#include "model/TNOrderInfo.h"
#include "platform/foundation/WeakTarget.h"

class TNOrderPaymentDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNOrderPaymentDelegate() = default;
    virtual void paymentSuccess(const std::shared_ptr<TNOrderInfo> &orderInfo) { Q_UNUSED(orderInfo); }
    virtual void paymentCancel(const std::shared_ptr<TNOrderInfo> &orderInfo) { Q_UNUSED(orderInfo); }
    // errorCode: the channel's code as text ("4000", "-1", "fail"); empty when the channel gave none.
    virtual void paymentError(const std::shared_ptr<TNOrderInfo> &orderInfo, const QString &errorCode)
    {
        Q_UNUSED(orderInfo);
        Q_UNUSED(errorCode);
    }
};
