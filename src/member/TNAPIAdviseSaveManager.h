#pragma once
// "advise/save.do" (JSON POST of "phone", "email", "content"): a feedback comment. loadData sends nothing and answers
// 0 while one is being sent.
#include "net/RTAPIBaseManager.h"

class TNAPIAdviseSaveManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIAdviseSaveManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
