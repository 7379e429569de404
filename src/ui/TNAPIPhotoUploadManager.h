#pragma once
// "upload.do": one picture as a multipart part (the owner's fileItemForApi) with the owner's parameters; the answer
// names the stored file in "data"."source_path" (TNUploadReformer). Sent only by uploadData(); every upload is sent,
// several may run at once; nothing is cached.
#include "net/RTAPIBaseManager.h"

class TNAPIPhotoUploadManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIPhotoUploadManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
