#pragma once
// "order/save.do" (RESTful POST: the order's dictionary as the JSON body): submits an order. loadData sends
// nothing and answers 0 while a submission is running.
#include "net/TNAPIManager.h"

class TNOrderSaveAPIManager
    : public TNAPIManager<"order/save.do", RTAPIManagerRequestTypeRestfulPOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
