#pragma once
// A marked point of the map, with a title and subtitle for its callout.
#include "platform/sdk/MapGeometry.h"

#include <QString>

namespace sdk {

class MapAnnotation
{
public:
    virtual ~MapAnnotation() = default;
    virtual Coordinate2D coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};

} // namespace sdk
