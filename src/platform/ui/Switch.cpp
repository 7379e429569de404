/*
 * Draws a fixed-size pill-shaped on/off switch and flips it on a press and release inside it. Only
 * that path, through toggle, emits valueChanged; setOn changes the state silently.
 */
#include "platform/ui/Switch.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

Switch::Switch(QWidget *parent) : View(parent)
{
    setFixedSize(51, 31);
}

void Switch::setOn(bool on, bool)
{
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::toggle()
{
    if (!isEnabled())
        return;
    m_on = !m_on;
    update();
    emit valueChanged(m_on);
}

void Switch::addTarget(QObject *receiver, std::function<void()> action)
{
    connect(this, &Switch::valueChanged, receiver ? receiver : this, [action = std::move(action)] { action(); });
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height makes the track a pill. The knob is two pixels smaller than the
    // track's height and sits one pixel in from the track's left or right end.
    const qreal r = track.height() / 2;
    painter.setPen(QPen(QColor(0xE5E5E5), 1));
    painter.setBrush(m_on ? m_onTint : QColor(Qt::white));
    painter.drawRoundedRect(track, r, r);
    const qreal d = track.height() - 2;
    const qreal x = m_on ? track.right() - d - 1 : track.left() + 1;
    painter.setPen(QPen(QColor(0xDDDDDD), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1, d, d));
}

void Switch::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void Switch::mouseReleaseEvent(QMouseEvent *event)
{
    // Flips only when the press began here and the release lands inside.
    if (m_pressed && rect().contains(event->position().toPoint()))
        toggle();
    m_pressed = false;
    event->accept();
}

} // namespace tk

#include "moc_Switch.cpp"
