#pragma once
// "index/home.do" (form POST, no parameters): the home's hot lines and banner pictures; read with TNHomeReformer.
// Each load replaces the one still running: the running request is cancelled and reports nothing.
#include "net/TNAPIManager.h"

class TNAPIHomeManager
    : public TNAPIManager<"index/home.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};
