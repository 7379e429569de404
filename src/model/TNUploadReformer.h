#pragma once
// Reads the stored file's path from an "upload.do" answer: "data" -> "source_path".
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNUploadReformer : public RTAPIManagerCallbackDataReformer {
public:
    // the process's reformer (it holds no state)
    static TNUploadReformer *instance();
    // the path text (QString), or an invalid QVariant when "data" is no object or has no "source_path" text
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // the same read straight from the parsed answer
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
};
