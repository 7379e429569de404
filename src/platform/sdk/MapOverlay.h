#pragma once
// Something drawn on the map over an area: it knows its bounding rectangle in map points.
#include "platform/sdk/MapGeometry.h"

namespace sdk {

class MapOverlay
{
public:
    virtual ~MapOverlay() = default;
    virtual MapRect boundingMapRect() const = 0;
};

} // namespace sdk
