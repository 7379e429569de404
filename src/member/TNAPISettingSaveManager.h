#pragma once
// "messageConfig/save.do" (JSON POST of the whole settings record): stores the member's message settings. Every load
// is sent.
#include "net/TNAPIManager.h"

class TNAPISettingSaveManager
    : public TNAPIManager<"messageConfig/save.do", RTAPIManagerRequestTypeRestfulPOST, RTAPIRepeatPolicy::SendEvery>
{
};
