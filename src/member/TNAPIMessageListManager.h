#pragma once
// "message/my.do" (form POST of "page", "rows" and "type"): a page of the member's messages of one type.
// Every call sends.
#include "net/TNAPIManager.h"

class TNAPIMessageListManager
    : public TNAPIManager<"message/my.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
};
