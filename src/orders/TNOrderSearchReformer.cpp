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

std::shared_ptr<TNOrderSearchResult> TNOrderSearchReformer::resultOf(const QVariant &answer)
{
    if (auto result = TNOrderSearchResult::initWithDictionary(answer))
        return result;
    return std::make_shared<TNOrderSearchResult>();
}
