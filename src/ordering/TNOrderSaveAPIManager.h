#pragma once
// "order/save.do" (RESTful POST: the order's dictionary as the JSON body): submits an order. loadData sends
// nothing and answers 0 while a submission is running.
#include "net/RTAPIBaseManager.h"

class TNOrderSaveAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNOrderSaveAPIManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
