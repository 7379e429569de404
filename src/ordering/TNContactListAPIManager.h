#pragma once
// "contactInfo/query.do" (form POST, no parameters of its own): the logged-in member's contacts, read with
// TNContactListReformer. Every loadData is sent.
#include "net/RTAPIBaseManager.h"

class TNContactListAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
