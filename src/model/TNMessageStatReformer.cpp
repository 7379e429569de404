#include "model/TNMessageStatReformer.h"

TNMessageStatReformer *TNMessageStatReformer::instance()
{
    static TNMessageStatReformer reformer;
    return &reformer;
}

QVariant TNMessageStatReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    // "status" and "desc" of the answer are simply undeclared keys of the result
    auto result = TNMessageStatResult::initWithDictionary(data);
    return result ? QVariant::fromValue(result) : QVariant();
}

QVariant TNMessageStatReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    auto result = TNMessageStatResult::initWithJson(answer);
    return result ? QVariant::fromValue(result) : QVariant();
}
