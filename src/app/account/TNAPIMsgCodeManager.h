#pragma once
// Asks the service to send an SMS verification code to "phone": "msgCode/send4Register.do" (form POST).
// Ignores a load while a request of this manager is running.
#include "net/TNAPIManager.h"

class TNAPIMsgCodeManager
    : public TNAPIManager<"msgCode/send4Register.do", RTAPIManagerRequestTypePOST,
                          RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
