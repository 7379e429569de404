#pragma once
// One message of the inbox.
#include "model/TNBaseBean.h"

#define TN_MESSAGE_PROPERTIES(P)                                  \
    /* kind     property     setter          JSON key */         \
    P(Text,     id,          setId,          "id")               \
    P(Int64,    type,        setType,        "type")             \
    P(Date,     createTime,  setCreateTime,  "createTime")       \
    P(Text,     userAccount, setUserAccount, "userAccount")      \
    P(Text,     title,       setTitle,       "title")            \
    P(Text,     content,     setContent,     "content")          \
    P(Text,     bizKey,      setBizKey,      "bizKey")           \
    P(Bool,     read,        setRead,        "read")             \
    P(Date,     readTime,    setReadTime,    "readTime")

class TNMessage : public TNBaseBean {
    TN_MODEL(TNMessage, TNBaseBean, TN_MESSAGE_PROPERTIES)
public:
    // message kinds; the inbox asks for one kind at a time
    static constexpr qint64 kTypeOrder = 1;     // "运单消息"
    static constexpr qint64 kTypeSystem = 2;    // "系统消息"
    static constexpr qint64 kTypePromotion = 3; // "优惠消息"
    // the kind's title; empty for other values
    static QString typeName(qint64 type);
};
