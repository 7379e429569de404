#pragma once
// "alipay/pay.do" (form POST of "order_no"): the server-signed order text handed to the Alipay library ("data").
// While one of its requests runs a further load sends nothing, so a second tap on "立即支付" cannot start the
// vendor's sheet twice.
#include "net/TNAPIManager.h"

class TNAPIOrderAlipayManager
    : public TNAPIManager<"alipay/pay.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
