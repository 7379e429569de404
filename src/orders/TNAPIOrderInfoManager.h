#pragma once
// "order/get.do" for opening the order a push names: form POST of "orderNo"; the answer's "data" is the order.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderInfoManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // A new load cancels the one still running and sends anew.
    TNAPIOrderInfoManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
