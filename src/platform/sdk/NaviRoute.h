#pragma once
// Route sample class: the overlays of one path of a route result (a typed polyline per step, connectors where
// steps do not meet, an annotation at each step's start), added to and removed from a map view together.
#include "platform/sdk/MapSearchTypes.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <memory>

namespace sdk {

class MapAnnotation;
class MapOverlay;
class MapView;

class NaviRoute
{
public:
    enum NaviType { Drive = 0, Walking = 1, Bus = 2 };

    static std::shared_ptr<NaviRoute> naviRouteForPath(const RoutePath &path, int type);

    QList<std::shared_ptr<MapOverlay>> routePolylines() const { return m_polylines; }
    QList<std::shared_ptr<MapAnnotation>> naviAnnotations() const { return m_annotations; }
    // Colours the renderers use for walking steps and for other steps; blue when the set is made.
    QColor walkingColor() const { return m_walkingColor; }
    void setWalkingColor(const QColor &c) { m_walkingColor = c; }
    QColor routeColor() const { return m_routeColor; }
    void setRouteColor(const QColor &c) { m_routeColor = c; }

    void addToMapView(MapView *mapView);
    // Removes the overlays and annotations from the map they were added to; nothing when there is none.
    void removeFromMapView();

private:
    QList<std::shared_ptr<MapOverlay>> m_polylines;
    QList<std::shared_ptr<MapAnnotation>> m_annotations;
    QColor m_walkingColor = Qt::blue;
    QColor m_routeColor = Qt::blue;
    QPointer<MapView> m_mapView;
};

} // namespace sdk
