#pragma once
// Reads "message/stat.do": a TNMessageStatResult from the whole answer.
#include "model/TNMessageStatResult.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNMessageStatReformer : public RTAPIManagerCallbackDataReformer {
public:
    static TNMessageStatReformer *instance();
    // QVariant holding std::shared_ptr<TNMessageStatResult>, or invalid when the answer cannot be read
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // the same read straight from the parsed answer
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
};
