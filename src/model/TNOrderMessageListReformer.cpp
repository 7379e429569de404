#include "model/TNOrderMessageListReformer.h"

TNOrderMessageListReformer *TNOrderMessageListReformer::instance()
{
    static TNOrderMessageListReformer reformer;
    return &reformer;
}

QVariant TNOrderMessageListReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    const QVariantMap *answer = tn::asMap(data);
    if (!answer || !answer->contains(QStringLiteral("data")))
        return QVariant();
    auto page = TNOrderMessageListPageResult::initWithDictionary(answer->value(QStringLiteral("data")));
    return page ? QVariant::fromValue(page) : QVariant();
}
