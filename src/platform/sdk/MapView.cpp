/*
 * Keeps the map view's overlays and annotations, each entry pairing the model object with the
 * renderer or view chosen once when it was added, and repaints after each change. The delegate is
 * asked only when an item is added, so setting a delegate later leaves existing entries alone.
 * Removed annotation views that have a reuse identifier go to a pool that dequeue draws from.
 * Painting fills the background, runs each overlay renderer with pointForMapPoint as the
 * projection, then draws the annotations on top.
 */
#include "platform/sdk/MapView.h"

#include "platform/sdk/CallLog.h"
#include "platform/sdk/MapAnnotation.h"
#include "platform/sdk/MapAnnotationView.h"
#include "platform/sdk/MapOverlay.h"
#include "platform/sdk/MapOverlayRenderer.h"
#include "platform/sdk/MapViewDelegate.h"

#include <QPainter>
#include <algorithm>

namespace sdk {

namespace {
// Mainland China, before anything sets the visible area.
MapRect defaultArea()
{
    // Joins two zero-size rectangles placed at the corner coordinates, so the result spans from
    // one corner's map point to the other's.
    return mapRectUnion(MapRect{mapPointForCoordinate({53.5, 73.5}), {}},
                        MapRect{mapPointForCoordinate({18.0, 135.0}), {}});
}

const QColor kBackground(0xF2, 0xEF, 0xE9);
} // namespace

// The view starts on the default area, so painting before any setVisibleMapRect still has an area
// to fit.
MapView::MapView(QWidget *parent) : QWidget(parent), m_visible(defaultArea())
{
    setObjectName(QStringLiteral("mapView"));
    // Autofill is off because paintEvent fills the whole rectangle itself.
    setAutoFillBackground(false);
}

MapView::~MapView() = default;

void MapView::addOverlay(const std::shared_ptr<MapOverlay> &overlay)
{
    if (!overlay)
        return;
    // The renderer is chosen once here; with no delegate, or when it answers null, the entry keeps
    // a null renderer and paintEvent skips it.
    std::shared_ptr<MapOverlayRenderer> renderer;
    if (MapViewDelegate *d = m_delegate.get())
        renderer = d->rendererForOverlay(this, overlay);
    // Duplicates are not checked, so adding the same overlay twice makes two entries and both are
    // drawn.
    m_overlays.append({overlay, renderer});
    CallLog::instance().record(QStringLiteral("MapView.addOverlay"), {{QStringLiteral("rendered"), bool(renderer)}});
    update();
}

void MapView::addOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays)
{
    for (const auto &o : overlays)
        addOverlay(o);
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay> &overlay)
{
    const auto before = m_overlays.size();
    // Entries are matched by pointer identity and every entry holding the overlay is dropped; the
    // size check keeps a removal that matched nothing from logging or repainting.
    m_overlays.removeIf([&](const OverlayEntry &e) { return e.overlay == overlay; });
    if (m_overlays.size() != before) {
        CallLog::instance().record(QStringLiteral("MapView.removeOverlay"));
        update();
    }
}

void MapView::removeOverlays(const QList<std::shared_ptr<MapOverlay>> &overlays)
{
    for (const auto &o : overlays)
        removeOverlay(o);
}

QList<std::shared_ptr<MapOverlay>> MapView::overlays() const
{
    QList<std::shared_ptr<MapOverlay>> out;
    for (const auto &e : m_overlays)
        out.append(e.overlay);
    return out;
}

// Answers the first matching entry's renderer, which is null both for an unknown overlay and for
// one added without a renderer.
std::shared_ptr<MapOverlayRenderer> MapView::rendererForOverlay(const std::shared_ptr<MapOverlay> &overlay) const
{
    for (const auto &e : m_overlays)
        if (e.overlay == overlay)
            return e.renderer;
    return nullptr;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation> &annotation)
{
    if (!annotation)
        return;
    std::shared_ptr<MapAnnotationView> view;
    if (MapViewDelegate *d = m_delegate.get())
        view = d->viewForAnnotation(this, annotation);
    // The fallback view has an empty reuse identifier, so it is not pooled when its annotation is
    // removed.
    if (!view)
        view = std::make_shared<MapAnnotationView>(annotation, QString());
    // This is set even on a delegate's view, because a view taken from the reuse pool may still
    // point at the annotation it showed before.
    view->setAnnotation(annotation);
    m_annotations.append({annotation, view});
    CallLog::instance().record(QStringLiteral("MapView.addAnnotation"), {{QStringLiteral("title"), annotation->title()}});
    update();
}

void MapView::addAnnotations(const QList<std::shared_ptr<MapAnnotation>> &annotations)
{
    for (const auto &a : annotations)
        addAnnotation(a);
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation> &annotation)
{
    // Only the first matching entry is removed, unlike removeOverlay; the loop returns right after
    // removeAt, so the shifted indices are never read.
    for (int i = 0; i < m_annotations.size(); ++i) {
        if (m_annotations[i].annotation != annotation)
            continue;
        // Views with a reuse identifier go to m_reusable for
        // dequeueReusableAnnotationViewWithIdentifier; the others are dropped with their entry.
        if (!m_annotations[i].view->reuseIdentifier().isEmpty())
            m_reusable.append(m_annotations[i].view);
        m_annotations.removeAt(i);
        CallLog::instance().record(QStringLiteral("MapView.removeAnnotation"));
        update();
        return;
    }
}

void MapView::removeAnnotations(const QList<std::shared_ptr<MapAnnotation>> &annotations)
{
    for (const auto &a : annotations)
        removeAnnotation(a);
}

QList<std::shared_ptr<MapAnnotation>> MapView::annotations() const
{
    QList<std::shared_ptr<MapAnnotation>> out;
    for (const auto &e : m_annotations)
        out.append(e.annotation);
    return out;
}

std::shared_ptr<MapAnnotationView> MapView::viewForAnnotation(const std::shared_ptr<MapAnnotation> &annotation) const
{
    for (const auto &e : m_annotations)
        if (e.annotation == annotation)
            return e.view;
    return nullptr;
}

std::shared_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    for (int i = 0; i < m_reusable.size(); ++i) {
        // The first match is taken out of the pool, so each pooled view is handed out at most
        // once; an empty identifier never matches, since only named views are pooled.
        if (m_reusable[i]->reuseIdentifier() == identifier)
            return m_reusable.takeAt(i);
    }
    return nullptr;
}

void MapView::setVisibleMapRect(const MapRect &rect, bool animated)
{
    setVisibleMapRect(rect, QMarginsF(), animated);
}

void MapView::setVisibleMapRect(const MapRect &rect, const QMarginsF &edgePadding, bool animated)
{
    // The area and padding are stored and the repaint follows at once; `animated` is only recorded
    // in the log.
    m_visible = rect;
    m_padding = edgePadding;
    CallLog::instance().record(QStringLiteral("MapView.setVisibleMapRect"),
                               {{QStringLiteral("animated"), animated},
                                {QStringLiteral("edgePadding"),
                                 QVariantList{edgePadding.top(), edgePadding.left(), edgePadding.bottom(),
                                              edgePadding.right()}}});
    update();
}

QPointF MapView::pointForMapPoint(const MapPoint &point) const
{
    const QRectF area = QRectF(rect()).marginsRemoved(m_padding);
    // A single point (or a line) has no extent: show about 20 km around it.
    const double minExtent = 20000.0 / 40075016.0 * kMapWorldSize;
    // The floor affects only the scale, because the centre below uses the real rectangle, so a
    // zero-size rectangle centres on its single point.
    const double w = std::max(m_visible.size.width, minExtent);
    const double h = std::max(m_visible.size.height, minExtent);
    // One scale for both axes keeps the shape, and taking the tighter fit keeps the whole
    // rectangle visible; the 1.0 floors stop a zero or negative scale when the padded area is
    // empty. For example, a 400x300 area and a 2000x1000 rectangle (both sides above the floor)
    // give min(0.2, 0.3) = 0.2, so the width fills and the height uses 200 of the 300 pixels.
    const double scale = std::min(std::max(area.width(), 1.0) / w, std::max(area.height(), 1.0) / h);
    const double cx = m_visible.origin.x + m_visible.size.width / 2;
    const double cy = m_visible.origin.y + m_visible.size.height / 2;
    // The rectangle's centre lands on the area's centre; with scale 0.2 and the centre at (200,
    // 150), a point 500 map points right of centre lands at x 300.
    return {area.center().x() + (point.x - cx) * scale, area.center().y() + (point.y - cy) * scale};
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kBackground);
    const auto project = [this](const MapPoint &p) { return pointForMapPoint(p); };
    // Overlays are drawn in the order they were added, so later ones cover earlier ones, and all
    // annotations are drawn after them.
    for (const auto &e : m_overlays)
        if (e.renderer)
            e.renderer->draw(painter, project);
    for (const auto &e : m_annotations) {
        // The coordinate is projected afresh on each paint, so a moved annotation shows its new
        // place on the next repaint, shifted by the view's centerOffset.
        const QPointF at = project(mapPointForCoordinate(e.annotation->coordinate())) + e.view->centerOffset();
        const QImage image = e.view->image();
        if (!image.isNull()) {
            // Dividing by the device pixel ratio gives the logical size, and the image is then
            // centred on the offset point.
            const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
            painter.drawImage(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), image);
            continue;
        }
        // The default pin: a red head on a short stem.
        painter.setPen(QPen(QColor(0x99, 0x11, 0x11), 2));
        // The stem runs 14 pixels up from the point and the head is centred 18 pixels up with
        // radius 6, so the bottom of the stem marks the coordinate.
        painter.drawLine(at, at - QPointF(0, 14));
        painter.setBrush(QColor(0xE5, 0x39, 0x35));
        painter.drawEllipse(at - QPointF(0, 18), 6, 6);
    }
}

} // namespace sdk

#include "moc_MapView.cpp"
