#pragma once
// "messageConfig/get.do" (form POST, no parameters): the member's message settings. Answers are cached (300 s): a
// repeated load within that time is answered from the cache.
#include "net/RTAPIBaseManager.h"

class TNAPISettingGetManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPISettingGetManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
    bool shouldCache() const override { return true; }
};
