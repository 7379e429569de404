/*
 * Declares the logged-in member as a model derived from TNUser, with its own table of five keys.
 */
#pragma once
// The logged-in member.
#include "model/TNUser.h"

// status is read as a Bool, not as a numeric code.
#define TN_MEMBER_PROPERTIES(P)                     \
    /* kind     property  setter      JSON key */  \
    P(Text,     id,       setId,      "id")        \
    P(Text,     name,     setName,    "name")      \
    P(Bool,     status,   setStatus,  "status")    \
    P(Text,     email,    setEmail,   "email")     \
    P(Text,     avatar,   setAvatar,  "avatar")

class TNMember : public TNUser {
    TN_MODEL(TNMember, TNUser, TN_MEMBER_PROPERTIES)
};
