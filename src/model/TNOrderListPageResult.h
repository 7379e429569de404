#pragma once
// One page of "order/my.do" (also the valuation list's pages).
#include "model/TNOrderInfo.h"
#include "model/TNPageResult.h"

#define TN_ORDER_LIST_PAGE_RESULT_PROPERTIES(P)                       \
    /* kind                        property  setter    JSON key */    \
    P(LazyModelList<TNOrderInfo>,  rows,     setRows,  "rows")

class TNOrderListPageResult : public TNPageResult {
    TN_MODEL(TNOrderListPageResult, TNPageResult, TN_ORDER_LIST_PAGE_RESULT_PROPERTIES)
};
