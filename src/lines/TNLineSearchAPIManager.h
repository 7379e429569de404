#pragma once
// The line between two cities with its offers and carrier line, "line/search.do" (form POST of "startCity" and
// "endCity"); read with TNLineSearchReformer. Each new search replaces the one still running.
#include "net/RTAPIBaseManager.h"

class TNLineSearchAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;

    // Cancels this manager's running request first, whichever pointer calls loadData(), also when the new
    // parameters are then refused.
    bool shouldCallAPIWithParams(const QVariantMap &params) override;
};
