#pragma once
// Supplies a manager's parameters and, for an upload, its file part.
#include <QVariantMap>
#include <memory>

#include "net/RTAPIUploadFileItem.h"
#include "net/RTAPIWeakTarget.h"

class RTAPIBaseManager;

class RTAPIManagerParamSourceDelegate : public virtual RTAPIWeakTarget
{
public:
    virtual QVariantMap paramsForApi(RTAPIBaseManager *manager) = 0;
    // Optional: asked only by uploadData(); nullptr means no file part.
    virtual std::shared_ptr<RTAPIUploadFileItem> fileItemForApi(RTAPIBaseManager *manager)
    {
        (void)manager;
        return nullptr;
    }
};
