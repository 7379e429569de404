#pragma once
// "order/get.do" for the order detail screen: form POST of "orderNo"; the answer's "data" is the order.
// A new load cancels the one still running and sends anew.
#include "net/TNAPIManager.h"

class TNAPIOrderDetailManager
    : public TNAPIManager<"order/get.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};
