/*
 * Draws twelve spokes around the centre. While animating, an 80 ms timer advances a step counter
 * that moves the brightest spoke one place per tick, so a full turn takes 960 ms. Starting always
 * shows the view; stopping hides it only when the hides-when-stopped flag is set.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <QtMath>

namespace tk {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent) : View(parent)
{
    // Setting the style also resets the colour, so a custom colour must be set after any style
    // change.
    setStyle(style);
    setUserInteractionEnabled(false);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
    hide();
}

void ActivityIndicatorView::setStyle(Style style)
{
    m_style = style;
    m_color = style == Style::Gray ? QColor(0x999999) : QColor(Qt::white);
    // The size hint depends on the style, so layouts are told to ask for it again.
    updateGeometry();
    update();
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, the view stays visible and the flag takes effect only at the next stop.
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    m_timer.start();
    show();
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

QSize ActivityIndicatorView::sizeHint() const
{
    return m_style == Style::WhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = std::min(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // Spoke m_step gets alpha 0.25 and spoke m_step - 1 gets 1.0, with the others fading
        // between. With m_step 3, spoke 2 is opaque, spoke 3 is at 0.25 and spoke 4 is at about
        // 0.32.
        c.setAlphaF(float(0.25 + 0.75 * ((i + 12 - m_step) % 12) / 11.0));
        painter.save();
        painter.rotate(i * 30.0);
        painter.setPen(QPen(c, std::max(1.5, r / 6), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -r * 0.5), QPointF(0, -r * 0.95));
        painter.restore();
    }
}

} // namespace tk

#include "moc_ActivityIndicatorView.cpp"
