/*
 * Each anchor is a child of the view it places and filters events on both that view and its
 * target. It reapplies the geometry when the target moves or resizes, or when the view changes
 * parent. The factories replace any earlier anchor, so a view keeps only one.
 */
#include "platform/ui/Anchor.h"

#include <QEvent>

namespace tk {

// Because it is parented to the view, the anchor is deleted together with the view.
Anchor::Anchor(QWidget *view, QWidget *target) : QObject(view), m_view(view), m_target(target)
{
    target->installEventFilter(this);
    view->installEventFilter(this);
}

Anchor *Anchor::fill(QWidget *view, QWidget *target, const QMargins &margins)
{
    if (!view || !target)
        return nullptr;
    // A new anchor replaces any earlier anchor of the view.
    remove(view);
    auto *a = new Anchor(view, target);
    a->m_kind = Kind::Fill;
    a->m_margins = margins;
    a->apply();
    return a;
}

Anchor *Anchor::centerIn(QWidget *view, QWidget *target, const QSize &size, const QPoint &offset)
{
    if (!view || !target)
        return nullptr;
    remove(view);
    auto *a = new Anchor(view, target);
    a->m_kind = Kind::Center;
    a->m_size = size;
    a->m_offset = offset;
    a->apply();
    return a;
}

Anchor *Anchor::byFractions(QWidget *view, QWidget *target, const AnchorFractions &fractions)
{
    if (!view || !target)
        return nullptr;
    remove(view);
    auto *a = new Anchor(view, target);
    a->m_kind = Kind::Fractions;
    a->m_fractions = fractions;
    a->apply();
    return a;
}

void Anchor::remove(QWidget *view)
{
    if (!view)
        return;
    // Only direct children are removed, so anchors belonging to the view's own children stay in
    // place.
    for (Anchor *a : view->findChildren<Anchor *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->m_target)
            a->m_target->removeEventFilter(a);
        view->removeEventFilter(a);
        delete a;
    }
}

void Anchor::apply()
{
    if (!m_view || !m_target)
        return;
    // The area is the target's rectangle in the view's parent's coordinates: the target's own rect
    // when it is that parent, and a mapped rect when it is a sibling.
    QRect area;
    if (m_view->parentWidget() == m_target.data())
        area = m_target->rect();
    else if (m_view->parentWidget())
        area = QRect(m_target->mapTo(m_view->parentWidget(), QPoint(0, 0)), m_target->size());
    else
        area = m_target->rect();
    if (m_kind == Kind::Fill) {
        m_view->setGeometry(area.marginsRemoved(m_margins));
    } else if (m_kind == Kind::Fractions) {
        const AnchorFractions &f = m_fractions;
        const bool fixed = m_view->minimumSize() == m_view->maximumSize();
        const QSize own = fixed ? m_view->minimumSize() : m_view->sizeHint();
        const int w = f.width > 0 ? qRound(area.width() * f.width) : own.width();
        const int h = f.height > 0 ? qRound(area.height() * f.height) : own.height();
        // With an area of 400 by 100, centerX 0.125, width 0 and an own width of 40, x = 50 - 20 =
        // 30. With bottom 8 and a height of 20, y = 100 - 8 - 20 = 72.
        const int x = area.left() + qRound(area.width() * f.centerX - w / 2.0);
        int y;
        // top takes precedence over bottom, and either one over centerY.
        if (f.top)
            y = area.top() + *f.top;
        else if (f.bottom)
            y = area.top() + area.height() - *f.bottom - h;
        else
            y = area.top() + qRound(area.height() * f.centerY - h / 2.0);
        m_view->setGeometry(x, y, w, h);
    } else {
        // An empty size falls back to the size hint at each apply, so the placement follows a
        // changing hint.
        QSize s = m_size.isEmpty() ? m_view->sizeHint() : m_size;
        QRect r(QPoint(0, 0), s);
        r.moveCenter(area.center() + m_offset);
        m_view->setGeometry(r);
    }
}

bool Anchor::eventFilter(QObject *watched, QEvent *event)
{
    // Only the target's moves and resizes and the view's reparenting trigger a new placement;
    // resizing the view itself does not.
    if (watched == m_target.data() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        apply();
    else if (watched == m_view.data() && event->type() == QEvent::ParentChange)
        apply();
    return QObject::eventFilter(watched, event);
}

} // namespace tk

#include "moc_Anchor.cpp"
