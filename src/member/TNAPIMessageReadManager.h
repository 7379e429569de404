#pragma once
// "message/read.do" (form POST of "ids", the message ids joined with ","): marks messages as read.
// Every call sends.
#include "net/TNAPIManager.h"

class TNAPIMessageReadManager
    : public TNAPIManager<"message/read.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
};
