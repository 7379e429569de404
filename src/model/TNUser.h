#pragma once
// A user of the service.
#include "model/TNBaseBean.h"

#define TN_USER_PROPERTIES(P)                            \
    /* kind     property   setter        JSON key */    \
    P(Text,     userName,  setUserName,  "userName")    \
    P(Text,     phone,     setPhone,     "phone")       \
    P(Text,     account,   setAccount,   "account")     \
    P(Text,     userType,  setUserType,  "userType")

class TNUser : public TNBaseBean {
    TN_MODEL(TNUser, TNBaseBean, TN_USER_PROPERTIES)
public:
    // "ANONYMOUS": the server knows no member on this device; any other value (or none) is a real member
    bool isAnonymous() const { return userType() == QLatin1String("ANONYMOUS"); }
};
