/*
 * Holds a view's annotation as a shared pointer and its reuse identifier, which is fixed at
 * construction. Its display settings start with defaults: a null image, no callout and a zero
 * center offset.
 */
#pragma once
// How an annotation shows on the map: an image (a default pin without one), reused by identifier.
#include "platform/sdk/MapAnnotation.h"

#include <QImage>
#include <QPointF>
#include <memory>

namespace sdk {

class MapAnnotationView
{
public:
    MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString &reuseIdentifier)
        : m_annotation(std::move(annotation)), m_reuseIdentifier(reuseIdentifier)
    {
    }
    virtual ~MapAnnotationView() = default;
    std::shared_ptr<MapAnnotation> annotation() const { return m_annotation; }
    // Lets a reused view take another annotation while its reuse identifier stays the same.
    void setAnnotation(std::shared_ptr<MapAnnotation> a) { m_annotation = std::move(a); }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool v) { m_canShowCallout = v; }
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &o) { m_centerOffset = o; }

private:
    std::shared_ptr<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    QImage m_image;
    // Off until set, so a view shows no callout unless asked.
    bool m_canShowCallout = false;
    QPointF m_centerOffset;
};

} // namespace sdk
