#pragma once
// Reads "order/search.do": a TNOrderSearchResult from the whole answer, whose "data" list holds the orders (none
// when "data" is missing).
#include <memory>

#include "model/TNOrderSearchResult.h"
#include "orders/TNOrderAnswerReformer.h"

class TNOrderSearchReformer : public TNOrderAnswerReformer<TNOrderSearchReformer>
{
public:
    // An empty result for an answer that is no object.
    static std::shared_ptr<TNOrderSearchResult> resultOf(const QVariant &answer);
    static std::shared_ptr<TNOrderSearchResult> resultOf(const TNJsonValue &answer);
};
