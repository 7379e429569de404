/*
 * Turns the line search's answer into a TNLineSearchResponse held in a QVariant. It reads either a
 * QVariantMap answer or an already parsed JSON value; both paths give an invalid QVariant for no
 * result.
 */
#include "lines/TNLineSearchReformer.h"

#include "lines/TNLineSearchAPIManager.h"
#include "lines/TNLineSearchResponse.h"

QVariant TNLineSearchReformer::reformData(RTAPIBaseManager *manager, const QVariant &data)
{
    // Answers reached through any manager other than the line search manager give an invalid
    // QVariant.
    if (!qobject_cast<TNLineSearchAPIManager *>(manager))
        return {};
    if (data.metaType().id() != QMetaType::QVariantMap)
        return {};
    const QVariantMap answer = data.toMap();
    const QVariant result = answer.value(QStringLiteral("data"));
    if (result.metaType().id() != QMetaType::QVariantMap)
        return {};
    auto response = TNLineSearchResponse::initWithDictionary(result);
    // A dictionary the response refuses reads the same as a missing "data".
    return response ? QVariant::fromValue(response) : QVariant();
}

QVariant TNLineSearchReformer::reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
{
    if (!qobject_cast<TNLineSearchAPIManager *>(manager))
        return {};
    const TNJsonValue result = answer.value("data");
    auto response = result.isObject() ? TNLineSearchResponse::initWithJson(result) : nullptr;
    return response ? QVariant::fromValue(response) : QVariant();
}
