#pragma once
// "member/editPassword.do" (form POST of "phone", "password", "verifyCode"): a new login password, proven by an SMS
// code. loadData sends nothing and answers 0 while a change is running.
#include "net/RTAPIBaseManager.h"

class TNAPIPasswordEditManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIPasswordEditManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
