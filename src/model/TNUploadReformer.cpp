#include "model/TNUploadReformer.h"

#include "model/TNBaseBean.h"

TNUploadReformer *TNUploadReformer::instance()
{
    static TNUploadReformer reformer;
    return &reformer;
}

QVariant TNUploadReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    const QVariantMap *answer = tn::asMap(data);
    if (!answer)
        return QVariant();
    const QVariantMap *stored = tn::asMap(answer->value(QStringLiteral("data")));
    if (!stored)
        return QVariant();
    const QVariant path = stored->value(QStringLiteral("source_path"));
    if (path.metaType().id() != QMetaType::QString)
        return QVariant();
    return path;
}
