#pragma once
// The member's message settings ("messageConfig/get.do", sent back whole to "messageConfig/save.do").
#include "model/TNBaseBean.h"

#define TN_MEMBER_MESSAGE_CONFIG_PROPERTIES(P)                                \
    /* kind     property           setter                JSON key */         \
    P(Text,     id,                setId,                "id")               \
    P(Bool,     orderMsgAlert,     setOrderMsgAlert,     "orderMsgAlert")    \
    P(Bool,     systemMsgAlert,    setSystemMsgAlert,    "systemMsgAlert")   \
    P(Bool,     promotionMsgAlert, setPromotionMsgAlert, "promotionMsgAlert")

class TNMemberMessageConfig : public TNBaseBean {
    TN_MODEL(TNMemberMessageConfig, TNBaseBean, TN_MEMBER_MESSAGE_CONFIG_PROPERTIES)
};
