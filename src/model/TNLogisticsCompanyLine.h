#pragma once
// The carrier's line of a search result. Keys are the underscore form of the property names.
#include "model/TNBaseBean.h"

#define TN_LOGISTICS_COMPANY_LINE_PROPERTIES(P)                  \
    /* kind     property      setter          JSON key */       \
    P(Text,     lineNo,       setLineNo,      "line_no")        \
    P(Text,     companyNo,    setCompanyNo,   "company_no")     \
    P(Text,     companyName,  setCompanyName, "company_name")   \
    P(Int64,    downLimit,    setDownLimit,   "down_limit")     \
    P(Int64,    upLimit,      setUpLimit,     "up_limit")       \
    P(Int64,    type,         setType,        "type")

class TNLogisticsCompanyLine : public TNBaseBean {
    TN_MODEL(TNLogisticsCompanyLine, TNBaseBean, TN_LOGISTICS_COMPANY_LINE_PROPERTIES)
};
