#pragma once
// "wxpay/pay.do" (form POST of "order_no"): the WeChat pay request fields ("data": appid, partnerid, prepayid,
// noncestr, timestamp, package, sign).
// While one of its requests runs a further load sends nothing, so a second tap on "立即支付" cannot start the
// vendor's sheet twice.
#include "net/TNAPIManager.h"

class TNAPIOrderWxpayManager
    : public TNAPIManager<"wxpay/pay.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
