#pragma once
// A freight line between two cities. The only model besides the offer and carrier line with its own keys.
#include "model/TNBaseBean.h"

#define TN_LINE_PROPERTIES(P)                                                  \
    /* kind     property          setter               JSON key */            \
    P(Text,     id,               setId,               "id")                  \
    P(Text,     startAddressNo,   setStartAddressNo,   "start_address_no")    \
    P(Text,     startProvince,    setStartProvince,    "start_province")      \
    P(Text,     startCity,        setStartCity,        "start_city")          \
    P(Text,     endAddressNo,     setEndAddressNo,     "end_address_no")      \
    P(Text,     endProvince,      setEndProvince,      "end_province")        \
    P(Text,     endCity,          setEndCity,          "end_city")            \
    P(Double,   startLatitude,    setStartLatitude,    "start_Latitude")      \
    P(Double,   startLongitude,   setStartLongitude,   "start_longitude")     \
    P(Double,   endLatitude,      setEndLatitude,      "end_Latitude")        \
    P(Double,   endLongitude,     setEndLongitude,     "end_longitude")       \
    P(Double,   distance,         setDistance,         "distance")            \
    P(Text,     lineUrl,          setLineUrl,          "line_url")

class TNLine : public TNBaseBean {
    TN_MODEL(TNLine, TNBaseBean, TN_LINE_PROPERTIES)
public:
    // a new line with all thirteen properties of this one
    std::shared_ptr<TNLine> copy() const;
    // reverses the line in place: ends swapped, id and address numbers cleared, distance and picture kept
    void exchange();
    // {"startCity", "endCity"}, each only when set: the parameters of "line/search.do"
    QVariantMap cityParam() const;
};
