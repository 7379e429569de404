/*
 * Turns a search answer, given either as a variant or as JSON, into a result. When parsing gives
 * none, it falls back to a default-constructed result, so neither overload returns null.
 */
#include "orders/TNOrderSearchReformer.h"

std::shared_ptr<TNOrderSearchResult> TNOrderSearchReformer::resultOf(const QVariant &answer)
{
    if (auto result = TNOrderSearchResult::initWithDictionary(answer))
        return result;
    return std::make_shared<TNOrderSearchResult>();
}

std::shared_ptr<TNOrderSearchResult> TNOrderSearchReformer::resultOf(const TNJsonValue &answer)
{
    if (auto result = TNOrderSearchResult::initWithJson(answer))
        return result;
    return std::make_shared<TNOrderSearchResult>();
}
