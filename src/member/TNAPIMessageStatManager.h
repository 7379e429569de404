#pragma once
// "message/stat.do" (form POST, no parameters): the member's unread messages by type. Every load is sent.
#include "net/TNAPIManager.h"

class TNAPIMessageStatManager
    : public TNAPIManager<"message/stat.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
};
