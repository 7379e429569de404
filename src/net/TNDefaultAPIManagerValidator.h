#pragma once
// The envelope rule: an answer is accepted exactly when its "status" is the text "QZ00000".
#include "net/RTAPIManagerValidator.h"

class TNDefaultAPIManagerValidator : public RTAPIManagerValidator
{
public:
    static TNDefaultAPIManagerValidator *instance();

    // True only for a dictionary whose "status" is a text equal to "QZ00000" (case and spaces count).
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same rule read from the parsed answer, without its QVariant form.
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    // Always true.
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;

    static constexpr const char *kSuccessStatus = "QZ00000";
};
