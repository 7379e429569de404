#pragma once
// "messageConfig/save.do" (JSON POST of the whole settings record): stores the member's message settings. Every load
// is sent.
#include "net/RTAPIBaseManager.h"

class TNAPISettingSaveManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPISettingSaveManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
