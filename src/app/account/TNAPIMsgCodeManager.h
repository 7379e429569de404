#pragma once
// Asks the service to send an SMS verification code to "phone": "msgCode/send4Register.do" (form POST).
#include "net/RTAPIBaseManager.h"

class TNAPIMsgCodeManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // Ignores a load while a request of this manager is running.
    TNAPIMsgCodeManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
