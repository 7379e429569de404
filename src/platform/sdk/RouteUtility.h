#pragma once
// Route sample class: geometry helpers for route overlays.
#include "platform/sdk/MapGeometry.h"

#include <QList>
#include <memory>

namespace sdk {

class MapOverlay;

class RouteUtility
{
public:
    // The union of the overlays' bounding rectangles (an empty rectangle for none).
    static MapRect mapRectForOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays);
};

} // namespace sdk
