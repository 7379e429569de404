/*
 * Declares a place node whose sub list holds further TNAddress nodes, so a province's cities are
 * read recursively through the same model.
 */
#pragma once
// A province or city node of the place list.
#include "model/TNAddressPoint.h"
#include "model/TNBaseBean.h"

// sub needs an array of objects: one element that is no object, or that is refused, refuses this
// node's import.
#define TN_ADDRESS_PROPERTIES(P)                                            \
    /* kind                     property    setter         JSON key */      \
    P(Text,                     fullname,   setFullname,   "fullname")      \
    P(Text,                     name,       setName,       "name")          \
    P(PlainList,                pinyin,     setPinyin,     "pinyin")        \
    P(Model<TNAddressPoint>,    location,   setLocation,   "location")      \
    P(ModelList<TNAddress>,     sub,        setSub,        "sub")           \
    P(Bool,                     directCity, setDirectCity, "directCity")

class TNAddress : public TNBaseBean {
    TN_MODEL(TNAddress, TNBaseBean, TN_ADDRESS_PROPERTIES)
};
