/*
 * Gives any widget an alpha and a rotation by attaching a single graphics effect to it. The static
 * setters find or create that effect through of(); the static readers return 1 and 0 without
 * creating one. The value setters skip unchanged values and schedule a repaint, and draw applies
 * both values to the view's rendered pixmap.
 */
#include "platform/ui/ViewEffect.h"

#include <QPainter>
#include <QWidget>
#include <QtMath>

namespace tk {

ViewEffect::ViewEffect(QObject *parent) : QGraphicsEffect(parent) {}

ViewEffect *ViewEffect::of(QWidget *view)
{
    if (!view)
        return nullptr;
    // qobject_cast yields null when there is no effect or one of another type; setGraphicsEffect
    // then puts a new ViewEffect in its place.
    if (auto *effect = qobject_cast<ViewEffect *>(view->graphicsEffect()))
        return effect;
    auto *effect = new ViewEffect(view);
    view->setGraphicsEffect(effect); // the view owns it from here
    return effect;
}

qreal ViewEffect::alpha(const QWidget *view)
{
    const auto *effect = view ? qobject_cast<const ViewEffect *>(view->graphicsEffect()) : nullptr;
    return effect ? effect->m_alpha : 1.0;
}

void ViewEffect::setAlpha(QWidget *view, qreal alpha)
{
    if (ViewEffect *effect = of(view))
        effect->setAlphaValue(alpha);
}

qreal ViewEffect::rotation(const QWidget *view)
{
    const auto *effect = view ? qobject_cast<const ViewEffect *>(view->graphicsEffect()) : nullptr;
    return effect ? effect->m_rotation : 0.0;
}

void ViewEffect::setRotation(QWidget *view, qreal radians)
{
    if (ViewEffect *effect = of(view))
        effect->setRotationValue(radians);
}

void ViewEffect::setAlphaValue(qreal alpha)
{
    const qreal a = qBound<qreal>(0.0, alpha, 1.0);
    if (qFuzzyCompare(a, m_alpha))
        return;
    m_alpha = a;
    update();
}

void ViewEffect::setRotationValue(qreal radians)
{
    // qFuzzyCompare is relative and fails near zero, so both sides are shifted by 1: 0 and 1e-13
    // then count as equal.
    if (qFuzzyCompare(radians + 1.0, m_rotation + 1.0))
        return;
    m_rotation = radians;
    update();
}

void ViewEffect::draw(QPainter *painter)
{
    // An opaque, unrotated view is drawn straight from its source, with no pixmap made.
    if (qFuzzyIsNull(m_rotation) && qFuzzyCompare(m_alpha, 1.0)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    painter->save();
    // Multiplying keeps any opacity the surrounding painting already applies.
    painter->setOpacity(painter->opacity() * m_alpha);
    if (!qFuzzyIsNull(m_rotation)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The drawing turns about the centre of the effect's bounds: translate there, rotate in
        // degrees, translate back.
        const QRectF bounds = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
        const QPointF centre = bounds.center();
        painter->translate(centre);
        painter->rotate(qRadiansToDegrees(m_rotation));
        painter->translate(-centre);
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace tk

#include "moc_ViewEffect.cpp"
