#pragma once
// The answer of "message/stat.do", read from the whole answer: "data" is its list of statistics.
#include "model/TNBaseBean.h"
#include "model/TNMessageStat.h"

#define TN_MESSAGE_STAT_RESULT_PROPERTIES(P)                         \
    /* kind                      property  setter    JSON key */     \
    P(ModelList<TNMessageStat>,  data,     setData,  "data")

class TNMessageStatResult : public TNBaseBean {
    TN_MODEL(TNMessageStatResult, TNBaseBean, TN_MESSAGE_STAT_RESULT_PROPERTIES)
public:
    // sum of the unread counts; 0 for an empty or missing list
    qint64 totalUnread() const;
};
