/*
 * Turns an order-list answer into a page result; reformData wraps whatever pageOf returns in a
 * QVariant.
 */
#include "orders/TNOrderListReformer.h"

QVariant TNOrderListReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    return QVariant::fromValue(pageOf(data));
}

std::shared_ptr<TNOrderListPageResult> TNOrderListReformer::pageOf(const QVariant &answer)
{
    const QVariantMap *envelope = tn::asMap(answer);
    if (!envelope)
        return nullptr;
    const QVariant data = envelope->value(QStringLiteral("data"));
    // The answer and its "data" must both be objects, or the page is null.
    if (!tn::asMap(data))
        return nullptr;
    return TNOrderListPageResult::initWithDictionary(data);
}
