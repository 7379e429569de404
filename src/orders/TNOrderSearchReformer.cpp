#include "orders/TNOrderSearchReformer.h"

TNOrderSearchReformer *TNOrderSearchReformer::instance()
{
    static TNOrderSearchReformer reformer; // made once, thread-safe
    return &reformer;
}

QVariant TNOrderSearchReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    return QVariant::fromValue(resultOf(data));
}

QVariant TNOrderSearchReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    return QVariant::fromValue(resultOf(answer));
}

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
