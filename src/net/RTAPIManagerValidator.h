#pragma once
// Judges a manager's parameters before sending and its answer afterwards.
#include <QVariant>
#include <QVariantMap>

#include "net/RTAPIWeakTarget.h"

class RTAPIBaseManager;

class RTAPIManagerValidator : public virtual RTAPIWeakTarget
{
public:
    // `data` is the answer's parsed JSON content (invalid when the answer was no JSON).
    virtual bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) = 0;
    virtual bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) = 0;
};
