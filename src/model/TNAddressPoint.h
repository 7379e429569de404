/*
 * Declares a latitude and longitude pair of Double kind, so export always writes both, as 0 when
 * never set.
 */
#pragma once
// Coordinates of a place, in degrees.
#include "model/TNBaseBean.h"

#define TN_ADDRESS_POINT_PROPERTIES(P)            \
    /* kind     property  setter   JSON key */   \
    P(Double,   lat,      setLat,  "lat")        \
    P(Double,   lng,      setLng,  "lng")

class TNAddressPoint : public TNBaseBean {
    TN_MODEL(TNAddressPoint, TNBaseBean, TN_ADDRESS_POINT_PROPERTIES)
public:
    // Builds a point straight from two values, bypassing the importers and their conversions.
    static std::shared_ptr<TNAddressPoint> initWithLat(double lat, double lng)
    {
        auto point = std::make_shared<TNAddressPoint>();
        point->setLat(lat);
        point->setLng(lng);
        return point;
    }
};
