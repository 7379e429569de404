#pragma once
// The login call, "member/login.do" (form POST of "phone" and "password"); typed and silent logins each own one.
#include "net/RTAPIBaseManager.h"

class TNAPILoginManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // Ignores a load while a request of this manager is running.
    TNAPILoginManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
