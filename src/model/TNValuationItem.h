#pragma once
// One rated aspect of an order's valuation.
#include "model/TNBaseBean.h"

#define TN_VALUATION_ITEM_PROPERTIES(P)             \
    /* kind     property  setter     JSON key */   \
    P(Text,     item,     setItem,   "item")       \
    P(Int64,    stars,    setStars,  "stars")      \
    P(Text,     level,    setLevel,  "level")

class TNValuationItem : public TNBaseBean {
    TN_MODEL(TNValuationItem, TNBaseBean, TN_VALUATION_ITEM_PROPERTIES)
public:
    // the grade text of a star count: 4-5 "好评", 3 "中评", 1-2 "差评"
    static QString gradeOfStars(qint64 stars);
};
