#pragma once
// "upload.do": one picture as a multipart part (the owner's fileItemForApi) with the owner's parameters; the answer
// names the stored file in "data"."source_path" (TNUploadReformer). Sent only by uploadData(); every upload is sent,
// several may run at once; nothing is cached.
#include "net/TNAPIManager.h"

class TNAPIPhotoUploadManager
    : public TNAPIManager<"upload.do", RTAPIManagerRequestTypeUpload, RTAPIRepeatPolicy::SendEvery>
{
};
