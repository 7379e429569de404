#pragma once
// "member/editPassword.do" (form POST of "phone", "password", "verifyCode"): a new login password, proven by an SMS
// code. loadData sends nothing and answers 0 while a change is running.
#include "net/TNAPIManager.h"

class TNAPIPasswordEditManager
    : public TNAPIManager<"member/editPassword.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
