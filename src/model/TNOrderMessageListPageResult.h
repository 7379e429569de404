#pragma once
// One page of "message/my.do".
#include "model/TNOrderMessage.h"
#include "model/TNPageResult.h"

#define TN_ORDER_MESSAGE_LIST_PAGE_RESULT_PROPERTIES(P)                   \
    /* kind                           property  setter    JSON key */     \
    P(LazyModelList<TNOrderMessage>,  rows,     setRows,  "rows")

class TNOrderMessageListPageResult : public TNPageResult {
    TN_MODEL(TNOrderMessageListPageResult, TNPageResult, TN_ORDER_MESSAGE_LIST_PAGE_RESULT_PROPERTIES)
};
