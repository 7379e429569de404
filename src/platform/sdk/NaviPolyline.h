#pragma once
// Route sample class: a typed route polyline (0 driving, 1 walking, 2 bus) carrying its polyline.
#include "platform/sdk/MapPolyline.h"

namespace sdk {

class NaviPolyline : public MapOverlay
{
public:
    NaviPolyline(std::shared_ptr<MapPolyline> polyline, int type) : m_polyline(std::move(polyline)), m_type(type) {}
    std::shared_ptr<MapPolyline> polyline() const { return m_polyline; }
    int type() const { return m_type; }
    MapRect boundingMapRect() const override { return m_polyline->boundingMapRect(); }

private:
    std::shared_ptr<MapPolyline> m_polyline;
    int m_type;
};

} // namespace sdk
