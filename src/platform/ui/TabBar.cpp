/*
 * Paints tab items side by side over a tinted strip and reports which item was pressed and
 * released. It never changes its own selection; that is left to whoever listens to itemTapped.
 * Items are held weakly, so one deleted elsewhere is skipped when drawing, and each item's changed
 * signal repaints the bar.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Font.h"
#include "platform/ui/TabBarItem.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

TabBar::TabBar(QWidget *parent) : View(parent)
{
    setFixedHeight(kHeight);
}

void TabBar::setItems(const QList<TabBarItem *> &items)
{
    // Old items are disconnected first, so an item dropped from the bar no longer triggers
    // repaints here. Deleted items read as null and are skipped.
    for (const auto &i : m_items)
        if (i)
            disconnect(i, nullptr, this, nullptr);
    m_items.clear();
    for (TabBarItem *i : items) {
        m_items.append(i);
        if (i)
            connect(i, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
    }
    update();
}

QList<TabBarItem *> TabBar::items() const
{
    QList<TabBarItem *> out;
    // An item deleted since setItems shows up as null.
    for (const auto &i : m_items)
        out.append(i.data());
    return out;
}

void TabBar::setSelectedIndex(int index)
{
    // No range check: an index that matches no item leaves every item unselected.
    m_selected = index;
    update();
}

void TabBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

void TabBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void TabBar::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void TabBar::setUnselectedTintColor(const QColor &color)
{
    m_unselectedTint = color;
    update();
}

QRect TabBar::itemRect(int index) const
{
    const int n = m_items.size();
    if (index < 0 || index >= n)
        return {};
    const int w = width() / n;
    return QRect(index * w, 0, index == n - 1 ? width() - index * w : w, height());
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = m_barTint.isValid() ? m_barTint : QColor(0xF7F7F7);
    // When translucent, the chosen or default colour is kept at 96% opacity.
    if (m_translucent)
        fill.setAlphaF(0.96f);
    painter.fillRect(rect(), fill);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0xB2B2B2));
    const QFont font = Font::system(10);
    painter.setFont(font);
    for (int i = 0; i < m_items.size(); ++i) {
        TabBarItem *item = m_items[i];
        if (!item)
            continue;
        const QRect r = itemRect(i);
        const bool selected = i == m_selected;
        const Image img = selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
        if (!img.isNull()) {
            // Pictures larger than 30 by 30 are capped at that size and centred 19 pixels below
            // the item's top.
            QSize s = img.size().toSize().boundedTo(QSize(30, 30));
            QRect ir(QPoint(0, 0), s);
            ir.moveCenter(QPoint(r.center().x(), r.top() + 4 + 15));
            img.draw(painter, ir);
        }
        painter.setPen(selected ? m_tint : m_unselectedTint);
        painter.drawText(QRect(r.left(), r.bottom() - 16, r.width(), 14), Qt::AlignCenter, item->title());
        if (!item->badgeValue().isEmpty()) {
            // The badge starts 6 pixels right of the item's centre. Its width is the text width
            // plus 8, at least 18, so a narrow badge is an 18 by 18 circle of radius 9.
            QRect b(r.center().x() + 6, 2, std::max(18, 8 + painter.fontMetrics().horizontalAdvance(item->badgeValue())), 18);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(0xFF3B30));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(b, 9, 9);
            painter.setPen(Qt::white);
            painter.drawText(b, Qt::AlignCenter, item->badgeValue());
        }
    }
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (itemRect(i).contains(event->position().toPoint()))
            m_pressed = i;
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // Emitted only if the release falls in the pressed item.
    if (pressed >= 0 && itemRect(pressed).contains(event->position().toPoint()))
        emit itemTapped(pressed);
    event->accept();
}

} // namespace tk

#include "moc_TabBar.cpp"
