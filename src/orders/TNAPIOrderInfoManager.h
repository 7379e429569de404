#pragma once
// "order/get.do" for opening the order a push names: form POST of "orderNo"; the answer's "data" is the order.
// A new load cancels the one still running and sends anew.
#include "net/TNAPIManager.h"

class TNAPIOrderInfoManager
    : public TNAPIManager<"order/get.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};
