#pragma once
// Reads the answer of "line/search.do": a std::shared_ptr<TNLineSearchResponse> made from the answer's "data", or
// an invalid QVariant when there is no result (no "data", a null or non-object one, or another manager).
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNLineSearchReformer : public RTAPIManagerCallbackDataReformer
{
public:
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
};
