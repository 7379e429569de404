#pragma once
// One price offer of a line. Keys are the underscore form of the property names.
#include "model/TNBaseBean.h"

#define TN_LINE_OFFER_PROPERTIES(P)                                                          \
    /* kind     property                setter                      JSON key */             \
    P(Text,     lineCompanyNo,          setLineCompanyNo,           "line_company_no")      \
    P(Text,     cargoNo,                setCargoNo,                 "cargo_no")             \
    P(Text,     amount,                 setAmount,                  "amount")               \
    P(Int64,    valuationCode,          setValuationCode,           "valuation_code")       \
    P(Number,   price,                  setPrice,                   "price")                \
    P(Int64,    transportModelCode,     setTransportModelCode,      "transport_model_code") \
    P(Int64,    transportCategoryCode,  setTransportCategoryCode,   "transport_category_code") \
    P(Text,     transportCategoryName,  setTransportCategoryName,   "transport_category_name") \
    P(Text,     unit,                   setUnit,                    "unit")

class TNLineOffer : public TNBaseBean {
    TN_MODEL(TNLineOffer, TNBaseBean, TN_LINE_OFFER_PROPERTIES)
public:
    // transport categories
    static constexpr qint64 kCategoryHeavy = 0; // by weight
    static constexpr qint64 kCategoryLight = 1; // by volume
};
