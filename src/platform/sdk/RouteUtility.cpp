/*
 * Takes the first overlay's bounding rectangle and widens it with mapRectUnion over every overlay;
 * an empty list gives an empty rectangle.
 */
#include "platform/sdk/RouteUtility.h"

#include "platform/sdk/MapOverlay.h"

namespace sdk {

MapRect RouteUtility::mapRectForOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays)
{
    if (overlays.isEmpty())
        return {};
    MapRect rect = overlays.first()->boundingMapRect();
    for (const auto &o : overlays)
        rect = mapRectUnion(rect, o->boundingMapRect());
    return rect;
}

} // namespace sdk
