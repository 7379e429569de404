#pragma once
// Reads "wxpay/pay.do": the WeChat pay request from the answer's "data" ("appid", "partnerid", "prepayid",
// "noncestr", "timestamp", "package", "sign"), the texts taken as they are and the time stamp as a 32-bit integer.
#include <memory>

#include "orders/TNOrderAnswerReformer.h"
#include "platform/sdk/WXApi.h"

class TNOrderWxpayReformer : public TNOrderAnswerReformer<TNOrderWxpayReformer>
{
public:
    // Never null: a missing "data" gives an empty request.
    static std::shared_ptr<sdk::PayReq> resultOf(const QVariant &answer);
    static std::shared_ptr<sdk::PayReq> resultOf(const TNJsonValue &answer);
};
