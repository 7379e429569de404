#pragma once
// "order/my.do" (form POST of "page", "rows" and, for one outer status, "status"): a page of the member's
// waybills, read with TNOrderListReformer. A load cancels the one still running: only the latest load counts (a
// filter chosen while a page loads is the one shown).
#include "net/TNAPIManager.h"

class TNAPIOrderListManager
    : public TNAPIManager<"order/my.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};
