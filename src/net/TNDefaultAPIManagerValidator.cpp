/*
 * Implements the envelope rule on both forms of an answer: the QVariant tree and the parsed JSON
 * value. Both accept only when "status" is a text equal to kSuccessStatus. The parameter check
 * never refuses. A single shared instance serves every manager that asks for it.
 */
#include "net/TNDefaultAPIManagerValidator.h"

#include <QMetaType>

TNDefaultAPIManagerValidator *TNDefaultAPIManagerValidator::instance()
{
    // Made on the first call, once even across threads because it is a function-local static, and
    // never deleted, so the pointer stays valid for the rest of the process.
    static TNDefaultAPIManagerValidator *validator = new TNDefaultAPIManagerValidator;
    return validator;
}

bool TNDefaultAPIManagerValidator::isCorrectWithCallBackData(RTAPIBaseManager *, const QVariant &data)
{
    // The type must be exactly QVariantMap; a QVariantHash, a list or an empty QVariant fails here
    // before any key is read.
    if (data.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariant status = data.toMap().value(QStringLiteral("status"));
    // The stored type must be QString, so a number or a QByteArray holding the same characters is
    // refused even though it would convert to equal text.
    return status.metaType().id() == QMetaType::QString && status.toString() == QLatin1String(kSuccessStatus);
}

bool TNDefaultAPIManagerValidator::isCorrectWithCallBackJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    // For an array or a missing answer, value() gives an invalid value, and isString() on it is
    // false, so such answers are refused.
    const TNJsonValue status = answer.value("status"); // invalid for an array or no JSON
    return status.isString() && status.stringView() == std::string_view(kSuccessStatus);
}

bool TNDefaultAPIManagerValidator::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &)
{
    return true;
}
