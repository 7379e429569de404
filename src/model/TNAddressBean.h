#pragma once
// A chosen province node and city node (for a municipality both are the same node).
#include "model/TNAddress.h"
#include "model/TNBaseBean.h"

#define TN_ADDRESS_BEAN_PROPERTIES(P)                               \
    /* kind                property   setter        JSON key */    \
    P(Model<TNAddress>,    province,  setProvince,  "province")    \
    P(Model<TNAddress>,    city,      setCity,      "city")

class TNAddressBean : public TNBaseBean {
    TN_MODEL(TNAddressBean, TNBaseBean, TN_ADDRESS_BEAN_PROPERTIES)
public:
    static std::shared_ptr<TNAddressBean> initWithProvince(const std::shared_ptr<TNAddress> &province,
                                                           const std::shared_ptr<TNAddress> &city);
    // the province's full name alone when province and city are the same node; else province full name,
    // then a blank and the city full name when the city has one
    QString addressFormatted() const;
};
