#pragma once
// "advise/save.do" (JSON POST of "phone", "email", "content"): a feedback comment. loadData sends nothing and answers
// 0 while one is being sent.
#include "net/TNAPIManager.h"

class TNAPIAdviseSaveManager
    : public TNAPIManager<"advise/save.do", RTAPIManagerRequestTypeRestfulPOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
