#pragma once
// One node of the cargo-type tree, as the server lists it (flat, linked by parent ids).
#include "model/TNBaseBean.h"

#define TN_CARGO_TYPE_PROPERTIES(P)                          \
    /* kind     property     setter         JSON key */     \
    P(Text,     id,          setId,         "id")           \
    P(Text,     parent,      setParent,     "parent")       \
    P(Text,     parent_name, setParent_name, "parent_name") \
    P(Text,     name,        setName,       "name")         \
    P(Int64,    level,       setLevel,      "level")        \
    P(Text,     level_name,  setLevel_name, "level_name")

class TNCargoType : public TNBaseBean {
    TN_MODEL(TNCargoType, TNBaseBean, TN_CARGO_TYPE_PROPERTIES)
};
