#pragma once
// The map library's map view: a plain background with the overlays its delegate renders and the annotations'
// views on top. The visible area is a rectangle of map points, kept whole inside the view's edge padding.
#include "platform/foundation/Weak.h"
#include "platform/sdk/MapGeometry.h"
#include "platform/sdk/MapViewDelegate.h"

#include <QList>
#include <QMarginsF>
#include <QWidget>
#include <memory>

namespace sdk {

class MapAnnotation;
class MapAnnotationView;
class MapOverlay;
class MapOverlayRenderer;
class MapViewDelegate;

class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    MapViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    // Overlays: the delegate is asked for each one's renderer when it is added; one without a renderer is kept
    // but not drawn.
    void addOverlay(const std::shared_ptr<MapOverlay> &overlay);
    void addOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays);
    void removeOverlay(const std::shared_ptr<MapOverlay> &overlay);
    void removeOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays);
    QList<std::shared_ptr<MapOverlay>> overlays() const;
    std::shared_ptr<MapOverlayRenderer> rendererForOverlay(const std::shared_ptr<MapOverlay> &overlay) const;

    // Annotations: the delegate is asked for each one's view when it is added (a default pin without one).
    void addAnnotation(const std::shared_ptr<MapAnnotation> &annotation);
    void addAnnotations(const QList<std::shared_ptr<MapAnnotation>> &annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation> &annotation);
    void removeAnnotations(const QList<std::shared_ptr<MapAnnotation>> &annotations);
    QList<std::shared_ptr<MapAnnotation>> annotations() const;
    std::shared_ptr<MapAnnotationView> viewForAnnotation(const std::shared_ptr<MapAnnotation> &annotation) const;
    // A view that left the map under that identifier, for reuse; null when there is none.
    std::shared_ptr<MapAnnotationView> dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

    MapRect visibleMapRect() const { return m_visible; }
    QMarginsF edgePadding() const { return m_padding; }
    void setVisibleMapRect(const MapRect &rect, bool animated = false);
    void setVisibleMapRect(const MapRect &rect, const QMarginsF &edgePadding, bool animated);
    // Where a map point falls in the view, in logical pixels.
    QPointF pointForMapPoint(const MapPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct OverlayEntry
    {
        std::shared_ptr<MapOverlay> overlay;
        std::shared_ptr<MapOverlayRenderer> renderer;
    };
    struct AnnotationEntry
    {
        std::shared_ptr<MapAnnotation> annotation;
        std::shared_ptr<MapAnnotationView> view;
    };

    fd::Weak<MapViewDelegate> m_delegate;
    QList<OverlayEntry> m_overlays;
    QList<AnnotationEntry> m_annotations;
    QList<std::shared_ptr<MapAnnotationView>> m_reusable;
    MapRect m_visible;
    QMarginsF m_padding;
};

} // namespace sdk
