#pragma once
// Reads "order/search.do": a TNOrderSearchResult from the whole answer, whose "data" list holds the orders (none
// when "data" is missing).
#include <memory>

#include "model/TNOrderSearchResult.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNOrderSearchReformer : public RTAPIManagerCallbackDataReformer
{
public:
    // The one reformer of the process.
    static TNOrderSearchReformer *instance();

    // A QVariant holding std::shared_ptr<TNOrderSearchResult>; an empty result for an answer that is no object.
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    static std::shared_ptr<TNOrderSearchResult> resultOf(const QVariant &answer);
    static std::shared_ptr<TNOrderSearchResult> resultOf(const TNJsonValue &answer);
};
