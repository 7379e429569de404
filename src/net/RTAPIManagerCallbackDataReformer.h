#pragma once
// Turns a manager's kept answer into the owner's result (models travel in the QVariant as their own types).
#include <QVariant>

#include "model/TNJsonValue.h"

class RTAPIBaseManager;

class RTAPIManagerCallbackDataReformer
{
public:
    virtual ~RTAPIManagerCallbackDataReformer() = default;
    virtual QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) = 0;
    // The same from the parsed answer itself, valid during the call; what the manager calls for a JSON answer.
    // By default the answer's QVariant form goes to reformData(); reformers that make models override this
    // and read them straight from the answer (initWithJson).
    virtual QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
    {
        return reformData(manager, answer.toVariant());
    }
};
