#pragma once
// A message about an order.
#include "model/TNMessage.h"
#include "model/TNOrderInfo.h"

#define TN_ORDER_MESSAGE_PROPERTIES(P)                                 \
    /* kind                 property   setter        JSON key */      \
    P(Model<TNOrderInfo>,   bizObject, setBizObject, "bizObject")

class TNOrderMessage : public TNMessage {
    TN_MODEL(TNOrderMessage, TNMessage, TN_ORDER_MESSAGE_PROPERTIES)
};
