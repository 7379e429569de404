#pragma once
// The answer of "order/search.do", read from the whole answer: "data" is its list of orders.
#include "model/TNBaseBean.h"
#include "model/TNOrderInfo.h"

#define TN_ORDER_SEARCH_RESULT_PROPERTIES(P)                       \
    /* kind                    property  setter    JSON key */     \
    P(ModelList<TNOrderInfo>,  data,     setData,  "data")

class TNOrderSearchResult : public TNBaseBean {
    TN_MODEL(TNOrderSearchResult, TNBaseBean, TN_ORDER_SEARCH_RESULT_PROPERTIES)
};
