/*
 * Runs eased property animations that delete themselves when stopped. A registry of the running
 * animations lets tests count them, finish them all at once, or make new ones jump straight to
 * their end.
 */
#include "platform/ui/Animation.h"

#include <QList>
#include <QPointer>
#include <QPropertyAnimation>
#include <cmath>

#include "platform/ui/ViewEffect.h"

namespace tk {

namespace {
bool g_instant = false;

// Holds guarded pointers because the animations delete themselves; null entries are pruned before
// use.
QList<QPointer<QPropertyAnimation>> &running()
{
    static QList<QPointer<QPropertyAnimation>> list;
    return list;
}

QAbstractAnimation *animate(QObject *target, const QByteArray &property, const QVariant &end, double seconds)
{
    // The running animation of the same property stops where it stands; the new one starts from there.
    for (QPropertyAnimation *old : target->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly))
        if (old->propertyName() == property)
            delete old;
    auto *animation = new QPropertyAnimation(target, property, target);
    // Seconds become rounded milliseconds, and negative values clamp to 0; for example, 0.25 gives
    // 250.
    animation->setDuration(qMax(0, int(std::lround(seconds * 1000.0))));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(target->property(property.constData()));
    animation->setEndValue(end);
    running().removeAll(nullptr);
    running().append(animation);
    QObject::connect(animation, &QAbstractAnimation::finished, animation,
                     [animation] { running().removeAll(animation); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // In instant mode, or for a zero length, the animation is moved to its end at once. This stops
    // it and triggers the cleanup connected to finished.
    if (g_instant || animation->duration() == 0)
        animation->setCurrentTime(animation->totalDuration());
    return animation;
}
} // namespace

QAbstractAnimation *Animation::rotate(QWidget *view, qreal radians, double seconds)
{
    ViewEffect *effect = ViewEffect::of(view);
    if (!effect)
        return nullptr;
    return animate(effect, "rotation", radians, seconds);
}

QAbstractAnimation *Animation::slideCenterX(QWidget *view, int centerX, double seconds)
{
    if (!view)
        return nullptr;
    // Only x changes: a centerX of 160 with a width of 100 moves the view to x 110 at its current
    // y.
    const QPoint end(centerX - view->width() / 2, view->y());
    return animate(view, "pos", end, seconds);
}

int Animation::runningCount()
{
    running().removeAll(nullptr);
    return int(running().size());
}

void Animation::finishAllForTesting()
{
    // The loop walks a copy because finishing each animation removes it from the registry.
    const QList<QPointer<QPropertyAnimation>> list = running();
    for (const QPointer<QPropertyAnimation> &animation : list)
        if (animation)
            animation->setCurrentTime(animation->totalDuration());
    running().removeAll(nullptr);
}

void Animation::setInstantForTesting(bool instant)
{
    g_instant = instant;
}

bool Animation::isInstantForTesting()
{
    return g_instant;
}

} // namespace tk
