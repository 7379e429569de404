#pragma once
// Unread statistics of one message kind.
#include "model/TNBaseBean.h"
#include "model/TNMessage.h"

#define TN_MESSAGE_STAT_PROPERTIES(P)                                   \
    /* kind              property     setter          JSON key */      \
    P(Int64,             type,        setType,        "type")          \
    P(Int64,             unreadCount, setUnreadCount, "unreadCount")   \
    P(Model<TNMessage>,  lastMsg,     setLastMsg,     "lastMsg")

class TNMessageStat : public TNBaseBean {
    TN_MODEL(TNMessageStat, TNBaseBean, TN_MESSAGE_STAT_PROPERTIES)
};
