#pragma once
// "order/search.do" (form POST of "keyword"): the member's orders that the keyword finds, read with
// TNOrderSearchReformer. A new search cancels the one still running, so an older answer never replaces a newer.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderSearchManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIOrderSearchManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
