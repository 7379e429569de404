#pragma once
// "unionpay/pay.do" (form POST of "order_no"): the UnionPay transaction number ("data").
// While one of its requests runs a further load sends nothing, so a second tap on "立即支付" cannot start the
// vendor's sheet twice.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderUnionpayManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIOrderUnionpayManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
