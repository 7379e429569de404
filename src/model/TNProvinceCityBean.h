#pragma once
// A start and end pair, the line search's parameter check.
#include "model/TNBaseBean.h"

#define TN_PROVINCE_CITY_BEAN_PROPERTIES(P)                          \
    /* kind     property        setter             JSON key */      \
    P(Text,     startProvince,  setStartProvince,  "startProvince") \
    P(Text,     startCity,      setStartCity,      "startCity")     \
    P(Text,     endProvince,    setEndProvince,    "endProvince")   \
    P(Text,     endCity,        setEndCity,        "endCity")

class TNProvinceCityBean : public TNBaseBean {
    TN_MODEL(TNProvinceCityBean, TNBaseBean, TN_PROVINCE_CITY_BEAN_PROPERTIES)
public:
    static std::shared_ptr<TNProvinceCityBean> initWithStartProvince(const QString &startProvince,
                                                                     const QString &startCity,
                                                                     const QString &endProvince,
                                                                     const QString &endCity);
    // all four values set
    bool hasAllField() const;
    // {"startCity", "endCity"}
    QVariantMap cityParam() const;
};
