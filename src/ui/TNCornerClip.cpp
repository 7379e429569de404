/*
 * Rounds a widget's corners with a mask. apply attaches one clip object per widget as a child and
 * event filter, and recomputes the mask whenever the widget is resized.
 */
#include "ui/TNCornerClip.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

// The widget is the parent, so the clip is destroyed along with it.
TNCornerClip::TNCornerClip(QWidget *widget, qreal radius) : QObject(widget), m_radius(radius) {}

void TNCornerClip::apply(QWidget *widget, qreal radius)
{
    if (!widget)
        return;
    // One clip per widget: a second call replaces the radius.
    if (auto *existing = widget->findChild<TNCornerClip *>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->m_radius = radius;
        existing->update(widget);
        return;
    }
    auto *clip = new TNCornerClip(widget, radius);
    widget->installEventFilter(clip);
    clip->update(widget);
}

bool TNCornerClip::eventFilter(QObject *watched, QEvent *event)
{
    // The mask follows the widget's size, so it has to be rebuilt after every resize.
    if (event->type() == QEvent::Resize)
        update(static_cast<QWidget *>(watched));
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void TNCornerClip::update(QWidget *widget)
{
    // An empty widget or a zero radius gets no mask, so the whole widget shows.
    if (widget->width() <= 0 || widget->height() <= 0 || m_radius <= 0) {
        widget->clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), m_radius, m_radius);
    // The rounded path becomes a polygonal region, so the curved edges are stepped rather than
    // antialiased.
    widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

#include "moc_TNCornerClip.cpp"
