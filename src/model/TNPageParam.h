#pragma once
// Paging parameters of a request: page from 1, 20 rows. Its export is the paged lists' parameter set.
#include "model/TNBaseBean.h"

#define TN_PAGE_PARAM_PROPERTIES(P)                  \
    /* kind     property  setter    JSON key */     \
    P(Int64,    page,     setPage,  "page")         \
    P(Int64,    rows,     setRows,  "rows")

class TNPageParam : public TNBaseBean {
    TN_MODEL(TNPageParam, TNBaseBean, TN_PAGE_PARAM_PROPERTIES)
public:
    TNPageParam()
    {
        setPage(1);
        setRows(20);
    }
};
