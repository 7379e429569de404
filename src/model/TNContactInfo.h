#pragma once
// A sender or receiver contact of the address book and of an order. Its identity is its id.
#include "model/TNBaseBean.h"

#define TN_CONTACT_INFO_PROPERTIES(P)                          \
    /* kind     property    setter          JSON key */       \
    P(Text,     id,         setId,          "id")             \
    P(Text,     member_no,  setMember_no,   "member_no")      \
    P(Text,     name,       setName,        "name")           \
    P(Text,     phone,      setPhone,       "phone")          \
    P(Text,     company,    setCompany,     "company")        \
    P(Text,     tel,        setTel,         "tel")            \
    P(Text,     province,   setProvince,    "province")       \
    P(Text,     city,       setCity,        "city")           \
    P(Text,     address,    setAddress,     "address")        \
    P(Text,     type,       setType,        "type")           \
    P(Bool,     isdefault,  setIsdefault,   "isdefault")

class TNContactInfo : public TNBaseBean {
    TN_MODEL(TNContactInfo, TNBaseBean, TN_CONTACT_INFO_PROPERTIES)
public:
    // contact types
    static inline const QString kTypeSender = QStringLiteral("0");
    static inline const QString kTypeReceiver = QStringLiteral("1");

    // "<province><city> <address>", each part trimmed, a missing one empty
    QString addressFormatted() const;
    // the same object, or a contact of exactly this class that isEqualToInfo
    bool isEqual(const TNBaseBean *other) const;
    // the same object, or both ids missing, or equal id texts; false for none
    bool isEqualToInfo(const TNContactInfo *other) const;
    // hash of the id (0 without one), consistent with isEqual
    size_t hash() const;
};
