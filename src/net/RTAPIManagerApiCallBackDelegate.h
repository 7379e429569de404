#pragma once
// Receives the outcome of a manager's call; read errorType() and the kept answer from the manager.
#include "net/RTAPIWeakTarget.h"

class RTAPIBaseManager;

class RTAPIManagerApiCallBackDelegate : public virtual RTAPIWeakTarget
{
public:
    virtual void managerCallAPIDidSuccess(RTAPIBaseManager *manager) = 0;
    virtual void managerCallAPIDidFailed(RTAPIBaseManager *manager) = 0;
};
