#pragma once
// "contactInfo/save.do" (form POST of the contact's dictionary): creates a contact, or changes the one named by
// "id". loadData sends nothing and answers 0 while a save is running.
#include "net/RTAPIBaseManager.h"

class TNContactSaveAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNContactSaveAPIManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
