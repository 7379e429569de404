#pragma once
// The registration call, "member/register.do" (form POST).
#include "net/RTAPIBaseManager.h"

class TNAPIRegisterManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // Answers 0 and sends nothing while a request of this manager is running.
    qint64 loadData();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
