#pragma once
// "valuation/list.do" (form POST of "page", "rows" and, for one kind, "valuation" "true" or "false"): a page of
// the member's orders with their ratings. loadData sends nothing and answers 0 while a page is being read.
#include "net/TNAPIManager.h"

class TNAPIValuationListManager
    : public TNAPIManager<"valuation/list.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
