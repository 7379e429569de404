#pragma once
// "message/stat.do" (form POST, no parameters): the member's unread messages by type. Every load is sent.
#include "net/RTAPIBaseManager.h"

class TNAPIMessageStatManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIMessageStatManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
