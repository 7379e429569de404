/*
 * Draws one dot per page, centred in the widget, the current one in its own colour, and keeps
 * m_current within 0 to m_pages - 1 (0 when there are no pages). A release in the left half goes
 * back a page, in the right half forward; only such taps emit valueChanged, never setCurrentPage.
 */
#include "platform/ui/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

namespace {
const int kDot = 7;
const int kGap = 9;
} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageControl"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Example: 5 pages with page 4 current, set to 3 pages, leaves page 2 current.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    refreshVisibility();
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSingle = hides;
    refreshVisibility();
}

void PageControl::refreshVisibility()
{
    // With the flag on, zero pages hide the control as one page does.
    setVisible(!(m_hidesForSingle && m_pages <= 1));
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_dotColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentColor = color;
    update();
}

QSize PageControl::sizeHint() const
{
    // Example: 3 pages need 3 * 7 + 2 * 9 = 39 plus 16 margin, 55 wide; 0 pages give -9, raised to
    // 0, so 16.
    return QSize(qMax(0, m_pages * kDot + (m_pages - 1) * kGap) + 16, 20);
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int total = m_pages * kDot + (m_pages - 1) * kGap;
    // Centred; in a widget narrower than the dots x goes negative and the outer dots are clipped.
    int x = (width() - total) / 2;
    const int y = (height() - kDot) / 2;
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentColor : m_dotColor);
        p.drawEllipse(QRect(x, y, kDot, kDot));
        x += kDot + kGap;
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Taps need at least two pages and must end inside the widget.
    if (m_pages <= 1 || !rect().contains(event->position().toPoint()))
        return;
    const int next = event->position().x() < width() / 2.0 ? m_current - 1 : m_current + 1;
    // No wrap at the ends: a tap beyond the first or last page is ignored.
    if (next < 0 || next >= m_pages)
        return;
    m_current = next;
    update();
    emit valueChanged(m_current);
}

} // namespace tk

#include "moc_PageControl.cpp"
