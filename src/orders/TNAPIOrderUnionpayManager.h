#pragma once
// "unionpay/pay.do" (form POST of "order_no"): the UnionPay transaction number ("data").
// While one of its requests runs a further load sends nothing, so a second tap on "立即支付" cannot start the
// vendor's sheet twice.
#include "net/TNAPIManager.h"

class TNAPIOrderUnionpayManager
    : public TNAPIManager<"unionpay/pay.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
