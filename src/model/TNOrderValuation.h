#pragma once
// The shipper's rating of an order.
#include "model/TNBaseBean.h"
#include "model/TNValuationItem.h"

#define TN_ORDER_VALUATION_PROPERTIES(P)                                  \
    /* kind                        property    setter         JSON key */ \
    P(Text,                        orderNo,    setOrderNo,    "orderNo")   \
    P(ModelList<TNValuationItem>,  items,      setItems,      "items")     \
    P(Text,                        level,      setLevel,      "level")     \
    P(PlainList,                   photos,     setPhotos,     "photos")    \
    P(Text,                        content,    setContent,    "content")   \
    P(Date,                        createTime, setCreateTime, "createTime") \
    P(Text,                        name,       setName,       "name")      \
    P(Text,                        account,    setAccount,    "account")

class TNOrderValuation : public TNBaseBean {
    TN_MODEL(TNOrderValuation, TNBaseBean, TN_ORDER_VALUATION_PROPERTIES)
public:
    // "GOOD" "好评", "MIDDLE" "中评", anything else "差评"
    QString levelName() const;
    // the shown grade of an order's valuation: levelName, or "未评价" without one
    static QString levelNameOf(const std::shared_ptr<TNOrderValuation> &valuation);
};
