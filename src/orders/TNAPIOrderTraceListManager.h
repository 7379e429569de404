#pragma once
// "orderTrack/list.do": form POST of "orderNo"; the answer's "data" lists the trace entries with their track points.
// Each load sends; nothing is cached.
#include "net/TNAPIManager.h"

class TNAPIOrderTraceListManager
    : public TNAPIManager<"orderTrack/list.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
};
