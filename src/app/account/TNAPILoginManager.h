#pragma once
// The login call, "member/login.do" (form POST of "phone" and "password"); typed and silent logins each own one.
// Ignores a load while a request of this manager is running.
#include "net/TNAPIManager.h"

class TNAPILoginManager
    : public TNAPIManager<"member/login.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
