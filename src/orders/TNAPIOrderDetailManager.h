#pragma once
// "order/get.do" for the order detail screen: form POST of "orderNo"; the answer's "data" is the order.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderDetailManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // A new load cancels the one still running and sends anew.
    TNAPIOrderDetailManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
