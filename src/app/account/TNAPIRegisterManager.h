#pragma once
// The registration call, "member/register.do" (form POST).
#include "net/RTAPIBaseManager.h"

class TNAPIRegisterManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // Ignores a load while a request of this manager is running.
    TNAPIRegisterManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
