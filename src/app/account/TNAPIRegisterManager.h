#pragma once
// The registration call, "member/register.do" (form POST).
// Ignores a load while a request of this manager is running.
#include "net/TNAPIManager.h"

class TNAPIRegisterManager
    : public TNAPIManager<"member/register.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
