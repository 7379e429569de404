#pragma once
// "order/search.do" (form POST of "keyword"): the member's orders that the keyword finds, read with
// TNOrderSearchReformer. A new search cancels the one still running, so an older answer never replaces a newer.
#include "net/TNAPIManager.h"

class TNAPIOrderSearchManager
    : public TNAPIManager<"order/search.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};
