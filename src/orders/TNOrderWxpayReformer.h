#pragma once
// Reads "wxpay/pay.do": the WeChat pay request from the answer's "data" ("appid", "partnerid", "prepayid",
// "noncestr", "timestamp", "package", "sign"), the texts taken as they are and the time stamp as a 32-bit integer.
#include <memory>

#include "net/RTAPIManagerCallbackDataReformer.h"
#include "platform/sdk/WXApi.h"

class TNOrderWxpayReformer : public RTAPIManagerCallbackDataReformer
{
public:
    // The one reformer of the process.
    static TNOrderWxpayReformer *instance();

    // A QVariant holding std::shared_ptr<sdk::PayReq>, never null: a missing "data" gives an empty request.
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    static std::shared_ptr<sdk::PayReq> payReqOf(const QVariant &answer);
    static std::shared_ptr<sdk::PayReq> payReqOf(const TNJsonValue &answer);
};
