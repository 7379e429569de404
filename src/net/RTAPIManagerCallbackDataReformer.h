#pragma once
// Turns a manager's kept answer into the owner's result (models travel in the QVariant as their own types).
#include <QVariant>

class RTAPIBaseManager;

class RTAPIManagerCallbackDataReformer
{
public:
    virtual ~RTAPIManagerCallbackDataReformer() = default;
    virtual QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) = 0;
};
