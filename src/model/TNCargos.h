#pragma once
// One cargo item of an order.
#include "model/TNBaseBean.h"

#define TN_CARGOS_PROPERTIES(P)                                   \
    /* kind     property     setter           JSON key */        \
    P(Text,     id,          setId,           "id")              \
    P(Text,     name,        setName,         "name")            \
    P(Text,     type_no,     setType_no,      "type_no")         \
    P(Text,     type_name,   setType_name,    "type_name")       \
    P(Text,     other_type,  setOther_type,   "other_type")      \
    P(Text,     format_no,   setFormat_no,    "format_no")       \
    P(Text,     format_name, setFormat_name,  "format_name")     \
    P(Number,   weight,      setWeight,       "weight")          \
    P(Number,   volume,      setVolume,       "volume")          \
    P(Int64,    count,       setCount,        "count")           \
    P(Number,   packaging,   setPackaging,    "packaging")

class TNCargos : public TNBaseBean {
    TN_MODEL(TNCargos, TNBaseBean, TN_CARGOS_PROPERTIES)
public:
    // format_no "0": heavy cargo measured by weight (tonnes); anything else: by volume (cubic metres)
    bool isByWeight() const { return format_no() == QLatin1String("0"); }
};
