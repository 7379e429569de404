#pragma once
// "valuation/save.do" (RESTful POST: the valuation's dictionary as the JSON body): rates one order. loadData sends
// nothing and answers 0 while a rating is being sent.
#include "net/RTAPIBaseManager.h"

class TNAPIValuationSaveManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIValuationSaveManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
