/*
 * Draws a row of titled segments that share the width, and turns a press and release within one
 * segment into a selection. Setters change plain state and repaint. tapSegment is the only path
 * that emits valueChanged, so code that sets the index stays silent. segmentRect serves both
 * painting and hit-testing, so a tap lands on the segment drawn there.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tk {

SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent) : View(parent), m_items(items)
{
    setFont(Font::system(13));
}

void SegmentedControl::setTitle(const QString &title, int index)
{
    if (index >= 0 && index < m_items.size()) {
        m_items[index] = title;
        update();
    }
}

void SegmentedControl::insertSegment(const QString &title, int index)
{
    // An index past either end is pinned, so inserting at 99 into two segments appends. The
    // selection moves with its segment: with 1 selected, an insert at 0 makes it 2, and none (-1)
    // stays none.
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(index, title);
    if (m_selected >= index)
        ++m_selected;
    updateGeometry();
    update();
}

void SegmentedControl::removeAllSegments()
{
    m_items.clear();
    m_selected = kNoSegment;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = (index >= 0 && index < m_items.size()) ? index : kNoSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void SegmentedControl::setTitleFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
}

void SegmentedControl::setEnabledForSegment(bool enabled, int index)
{
    // Removing first keeps each index in the list at most once, so repeated calls do not pile up
    // entries.
    m_disabled.removeAll(index);
    if (!enabled)
        m_disabled.append(index);
    update();
}

void SegmentedControl::tapSegment(int index)
{
    // A disabled control, an index outside the segments or a disabled segment each make the tap do
    // nothing.
    if (!isEnabled() || index < 0 || index >= m_items.size() || !isSegmentEnabled(index))
        return;
    if (index == m_selected)
        return;
    m_selected = index;
    update();
    emit valueChanged(index);
}

QRect SegmentedControl::segmentRect(int index) const
{
    const int n = m_items.size();
    if (index < 0 || index >= n)
        return {};
    // Integer split with the remainder going to the last segment: width 100 and three segments
    // give 33, 33 and 34.
    const int w = width() / n;
    return QRect(index * w, 0, index == n - 1 ? width() - index * w : w, height());
}

void SegmentedControl::addTarget(QObject *receiver, std::function<void()> action)
{
    // The receiver is only the connection's context, so the action stops once the receiver is
    // destroyed; with none, the control is the context. The emitted index is not passed on.
    connect(this, &SegmentedControl::valueChanged, receiver ? receiver : this, [action = std::move(action)] { action(); });
}

QSize SegmentedControl::sizeHint() const
{
    QFontMetrics fm(font());
    int w = 0;
    for (const QString &t : m_items)
        w = std::max(w, fm.horizontalAdvance(t) + 20);
    // Each segment is as wide as the widest title plus 20: titles 40 and 60 wide give 80 each, 160
    // for two. An empty control gets width 1.
    return QSize(std::max(1, w * int(m_items.size())), 29);
}

void SegmentedControl::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, 4, 4);
    painter.setFont(font());
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect r = segmentRect(i);
        const bool selected = i == m_selected;
        if (selected) {
            QPainterPath clip;
            // Clipping to the rounded outline keeps the end segments' corners rounded.
            clip.addRoundedRect(outline, 4, 4);
            painter.save();
            painter.setClipPath(clip);
            painter.fillRect(r, m_tint);
            painter.restore();
        }
        if (i > 0)
            painter.drawLine(QPointF(r.left() + 0.5, 0), QPointF(r.left() + 0.5, height()));
        QColor text = selected ? QColor(Qt::white) : m_tint;
        if (!isSegmentEnabled(i))
            text.setAlphaF(0.4f);
        painter.setPen(text);
        painter.drawText(r, Qt::AlignCenter, m_items[i]);
        // Restores the tint pen so the next divider is not drawn in the text colour.
        painter.setPen(QPen(m_tint, 1));
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (segmentRect(i).contains(event->position().toPoint()))
            m_pressed = i;
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // Only a release inside the pressed segment counts, so sliding off cancels the tap.
    if (pressed >= 0 && segmentRect(pressed).contains(event->position().toPoint()))
        tapSegment(pressed);
    event->accept();
}

} // namespace tk

#include "moc_SegmentedControl.cpp"
