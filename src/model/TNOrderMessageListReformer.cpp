/*
 * Turns a "message/my.do" answer into a TNOrderMessageListPageResult built from its "data" entry.
 * It can read either a variant map or a parsed JSON value. Both paths return an invalid QVariant
 * when that entry is absent or the model cannot be built from it.
 */
#include "model/TNOrderMessageListReformer.h"

TNOrderMessageListReformer *TNOrderMessageListReformer::instance()
{
    // A function-local static, built on the first call and shared by every later caller.
    static TNOrderMessageListReformer reformer;
    return &reformer;
}

QVariant TNOrderMessageListReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    const QVariantMap *answer = tn::asMap(data);
    // An answer that is not a map fails the same way as one without "data".
    if (!answer || !answer->contains(QStringLiteral("data")))
        return QVariant();
    auto page = TNOrderMessageListPageResult::initWithDictionary(answer->value(QStringLiteral("data")));
    // A null page from a failed build becomes an invalid QVariant, so callers test isValid rather
    // than the pointer.
    return page ? QVariant::fromValue(page) : QVariant();
}

QVariant TNOrderMessageListReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    const TNJsonValue data = answer.value("data");
    if (!data.isValid())
        return QVariant();
    auto page = TNOrderMessageListPageResult::initWithJson(data);
    return page ? QVariant::fromValue(page) : QVariant();
}
