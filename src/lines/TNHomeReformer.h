#pragma once
// Reads "index/home.do" into {"lineVos": QVariantList of std::shared_ptr<TNLineVo>, "adList": the answer's value}.
// Each key is there only when the answer has it; a missing "data" gives an empty dictionary. An element of
// "lineVos" that is no line result is passed over, so the list never holds an empty entry.
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNHomeReformer : public RTAPIManagerCallbackDataReformer
{
public:
    static constexpr const char *kLineVos = "lineVos";
    static constexpr const char *kAdList = "adList";

    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer (only "adList" is turned into its QVariant form).
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
};
