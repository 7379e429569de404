#pragma once
// "alipay/pay.do" (form POST of "order_no"): the server-signed order text handed to the Alipay library ("data").
// While one of its requests runs a further load sends nothing, so a second tap on "立即支付" cannot start the
// vendor's sheet twice.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderAlipayManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIOrderAlipayManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
