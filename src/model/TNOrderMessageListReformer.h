#pragma once
// Reads "message/my.do": a TNOrderMessageListPageResult from the answer's "data".
#include "model/TNOrderMessageListPageResult.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNOrderMessageListReformer : public RTAPIManagerCallbackDataReformer {
public:
    static TNOrderMessageListReformer *instance();
    // QVariant holding std::shared_ptr<TNOrderMessageListPageResult>; invalid when "data" is missing or unreadable
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // the same read straight from the parsed answer
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
};
