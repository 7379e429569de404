/*
 * Picks the text a screen shows for a failed call: the server's "desc" only for this call's
 * refused answer in an object envelope, else the caller's fallback.
 */
#include "net/TNAnswerDesc.h"

#include "model/TNJsonDocument.h"
#include "net/RTAPIBaseManager.h"

namespace TNAnswerDesc {

QString failureText(const RTAPIBaseManager *manager, const QString &fallback)
{
    // Only a refused answer (kind 2) is this call's answer.
    if (!manager || manager->errorType() != RTAPIManagerErrorTypeIncorrectCallBackData || !manager->fetchedJson())
        return fallback;
    const TNJsonValue answer = manager->fetchedJson()->root();
    if (!answer.isObject())
        return fallback;
    const TNJsonValue desc = answer.value("desc");
    // An empty "desc" falls back too, so a blank text is never returned.
    if (!desc.isString() || desc.stringView().empty())
        return fallback;
    return desc.toString();
}

} // namespace TNAnswerDesc
