#pragma once
// Judges a manager's parameters before sending and its answer afterwards.
#include <QVariant>
#include <QVariantMap>

#include "model/TNJsonValue.h"
#include "net/RTAPIWeakTarget.h"

class RTAPIBaseManager;

class RTAPIManagerValidator : public virtual RTAPIWeakTarget
{
public:
    // `data` is the answer's parsed JSON content (invalid when the answer was no JSON).
    virtual bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) = 0;
    // The same judged on the parsed answer itself (invalid when it was no JSON); what the manager calls.
    // By default the answer's QVariant form goes to isCorrectWithCallBackData(); a validator that reads only a
    // key or two overrides this and spares the conversion.
    virtual bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
    {
        return isCorrectWithCallBackData(manager, answer.toVariant());
    }
    virtual bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) = 0;
};
