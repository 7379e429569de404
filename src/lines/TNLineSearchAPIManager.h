#pragma once
// The line between two cities with its offers and carrier line, "line/search.do" (form POST of "startCity" and
// "endCity"); read with TNLineSearchReformer. Each new search cancels the one still running (also when the new
// parameters are then refused), whichever pointer calls loadData().
#include "net/RTAPIBaseManager.h"

class TNLineSearchAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNLineSearchAPIManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
