/*
 * One signing entry point per request layout (GET, RESTful GET, form POST and RESTful POST), each
 * taking the inputs that layout would sign; all four return signature().
 */
#pragma once
// The signature of a request: one fixed word (setting TARN_API_SIGNATURE), whatever the arguments.
#include <QString>
#include <QVariantMap>

class AIFSignatureGenerator
{
public:
    static QString signGetWithSigParams(const QVariantMap &allParams, const QString &methodName,
                                        const QString &apiVersion, const QString &privateKey,
                                        const QString &publicKey);
    // Takes no public key, unlike the GET form.
    static QString signRestfulGetWithAllParams(const QVariantMap &allParams, const QString &methodName,
                                               const QString &apiVersion, const QString &privateKey);
    static QString signPostWithApiParams(const QVariantMap &apiParams, const QString &privateKey,
                                         const QString &publicKey);
    // The only one given the common parameters apart from the call's own.
    static QString signRestfulPOSTWithApiParams(const QVariantMap &apiParams, const QVariantMap &commonParams,
                                                const QString &methodName, const QString &apiVersion,
                                                const QString &privateKey);
    // The word itself.
    static QString signature();
    // The same setting read through builtInDefault, beside the value that signature() reads.
    static QString defaultSignature();
};
