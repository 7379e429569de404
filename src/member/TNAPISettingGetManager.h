#pragma once
// "messageConfig/get.do" (form POST, no parameters): the member's message settings. Answers are cached (300 s): a
// repeated load within that time is answered from the cache.
#include "net/TNAPIManager.h"

class TNAPISettingGetManager
    : public TNAPIManager<"messageConfig/get.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
public:
    bool shouldCache() const override { return true; }
};
