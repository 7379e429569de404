#pragma once
// "valuation/save.do" (RESTful POST: the valuation's dictionary as the JSON body): rates one order. loadData sends
// nothing and answers 0 while a rating is being sent.
#include "net/TNAPIManager.h"

class TNAPIValuationSaveManager
    : public TNAPIManager<"valuation/save.do", RTAPIManagerRequestTypeRestfulPOST,
                          RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
