#include "app/account/TNAnswerDesc.h"

#include <QMetaType>

#include "net/RTAPIBaseManager.h"
#include "util/TNString.h"

namespace TNAnswerDesc {

QString failureText(RTAPIBaseManager *manager, const QString &fallback)
{
    // Only a refused answer (kind 2) is this call's answer; after a transport failure the kept answer is an
    // earlier call's.
    if (!manager || manager->errorType() != RTAPIManagerErrorTypeIncorrectCallBackData)
        return fallback;
    const QVariant raw = manager->fetchedRawData();
    if (raw.metaType().id() != QMetaType::QVariantMap)
        return fallback;
    const QVariant desc = raw.toMap().value(QStringLiteral("desc"));
    if (desc.metaType().id() != QMetaType::QString || TNString::isEmpty(desc))
        return fallback;
    return desc.toString();
}

} // namespace TNAnswerDesc
