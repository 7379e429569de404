#pragma once
// "message/read.do" (form POST of "ids", the message ids joined with ","): marks messages as read.
// Every call sends.
#include "net/RTAPIBaseManager.h"

class TNAPIMessageReadManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIMessageReadManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
