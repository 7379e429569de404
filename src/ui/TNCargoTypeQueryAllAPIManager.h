#pragma once
// The whole cargo-type tree as a flat list, "cargoType/queryAllCargoType.do" (form POST, no parameters); the
// answer is kept in the response cache, so pickers opened within five minutes send nothing.
#include "net/RTAPIBaseManager.h"

class TNCargoTypeQueryAllAPIManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
    bool shouldCache() const override;
};
