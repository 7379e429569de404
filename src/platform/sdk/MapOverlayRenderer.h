#pragma once
// Draws one overlay; the map view asks its delegate for one per overlay.
#include <QPointF>
#include <functional>
#include <memory>

class QPainter;

namespace sdk {

class MapOverlay;
struct MapPoint;

class MapOverlayRenderer
{
public:
    explicit MapOverlayRenderer(std::shared_ptr<MapOverlay> overlay) : m_overlay(std::move(overlay)) {}
    virtual ~MapOverlayRenderer() = default;
    std::shared_ptr<MapOverlay> overlay() const { return m_overlay; }
    // Draws with `project` turning map points into widget positions.
    virtual void draw(QPainter &painter, const std::function<QPointF(const MapPoint &)> &project) const = 0;

private:
    std::shared_ptr<MapOverlay> m_overlay;
};

} // namespace sdk
