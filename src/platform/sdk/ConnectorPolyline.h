#pragma once
// Route sample class: a connector drawn between two steps of a path that do not meet.
#include "platform/sdk/MapPolyline.h"

namespace sdk {

class ConnectorPolyline : public MapOverlay
{
public:
    explicit ConnectorPolyline(std::shared_ptr<MapPolyline> polyline) : m_polyline(std::move(polyline)) {}
    std::shared_ptr<MapPolyline> polyline() const { return m_polyline; }
    MapRect boundingMapRect() const override { return m_polyline->boundingMapRect(); }

private:
    std::shared_ptr<MapPolyline> m_polyline;
};

} // namespace sdk
