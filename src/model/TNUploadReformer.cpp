/*
 * Pulls the uploaded file's stored path out of an upload answer, read from either a variant map or
 * parsed JSON. It returns an invalid QVariant unless "data" is an object whose "source_path" is a
 * string.
 */
#include "model/TNUploadReformer.h"

#include "model/TNBaseBean.h"

TNUploadReformer *TNUploadReformer::instance()
{
    // A function-local static, built on the first call and shared by every later caller.
    static TNUploadReformer reformer;
    return &reformer;
}

QVariant TNUploadReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    const QVariantMap *answer = tn::asMap(data);
    if (!answer)
        return QVariant();
    // keep the value alive: asMap points into it
    const QVariant storedValue = answer->value(QStringLiteral("data"));
    const QVariantMap *stored = tn::asMap(storedValue);
    if (!stored)
        return QVariant();
    const QVariant path = stored->value(QStringLiteral("source_path"));
    // A number, null or other non-string "source_path" is rejected rather than converted to text.
    if (path.metaType().id() != QMetaType::QString)
        return QVariant();
    return path;
}

QVariant TNUploadReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    const TNJsonValue path = answer.value("data").value("source_path");
    // The two value calls are chained, so a missing "data" still reaches the string test and
    // yields an invalid QVariant.
    return path.isString() ? QVariant(path.toString()) : QVariant();
}
