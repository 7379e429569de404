#pragma once
// "message/my.do" (form POST of "page", "rows" and "type"): a page of the member's messages of one type.
// Every call sends.
#include "net/RTAPIBaseManager.h"

class TNAPIMessageListManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIMessageListManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
