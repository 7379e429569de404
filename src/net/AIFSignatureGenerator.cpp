/*
 * Every signing entry point ignores its parameters, keys and method name and returns signature(),
 * the current value of the setting TARN_API_SIGNATURE.
 */
#include "net/AIFSignatureGenerator.h"

#include "platform/foundation/Settings.h"

QString AIFSignatureGenerator::defaultSignature()
{
    // Same key as signature(), read through builtInDefault instead of value.
    return fd::Settings::builtInDefault("TARN_API_SIGNATURE");
}

QString AIFSignatureGenerator::signature()
{
    return fd::Settings::value("TARN_API_SIGNATURE");
}

// The parameters are unnamed since none is used, so changing the parameter map or the keys leaves
// the result the same.
QString AIFSignatureGenerator::signGetWithSigParams(const QVariantMap &, const QString &, const QString &,
                                                    const QString &, const QString &)
{
    return signature();
}

QString AIFSignatureGenerator::signRestfulGetWithAllParams(const QVariantMap &, const QString &, const QString &,
                                                           const QString &)
{
    return signature();
}

QString AIFSignatureGenerator::signPostWithApiParams(const QVariantMap &, const QString &, const QString &)
{
    return signature();
}

QString AIFSignatureGenerator::signRestfulPOSTWithApiParams(const QVariantMap &, const QVariantMap &,
                                                            const QString &, const QString &, const QString &)
{
    return signature();
}
