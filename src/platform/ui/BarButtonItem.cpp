/*
 * Keeps a bar item's look in fields whose setters each emit changed, so whatever shows the item
 * can redraw. Taps become the triggered signal, which the actions added through addTarget follow.
 */
#include "platform/ui/BarButtonItem.h"

namespace tk {

BarButtonItem::BarButtonItem(const QString &title, QObject *parent) : QObject(parent), m_title(title) {}

BarButtonItem::BarButtonItem(const Image &image, QObject *parent) : QObject(parent), m_image(image) {}

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent) : QObject(parent), m_customView(customView)
{
    // The custom view is hidden as soon as the item takes it.
    if (customView)
        customView->hide();
}

BarButtonItem::~BarButtonItem()
{
    // The QPointer reads null once the view is destroyed elsewhere, and deleting null does
    // nothing, so a view already gone is not deleted twice.
    delete m_customView.data();
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void BarButtonItem::setImage(const Image &image)
{
    m_image = image;
    emit changed();
}

void BarButtonItem::setStyle(Style style)
{
    m_style = style;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    m_tint = color;
    emit changed();
}

void BarButtonItem::addTarget(QObject *receiver, std::function<void()> action)
{
    // The receiver is the connection's context, so Qt drops the connection when the receiver is
    // destroyed; without a receiver the item itself is the context.
    connect(this, &BarButtonItem::triggered, receiver ? receiver : this, [action = std::move(action)] { action(); });
}

void BarButtonItem::trigger()
{
    // A disabled item ignores taps, so no target action runs.
    if (m_enabled)
        emit triggered();
}

} // namespace tk

#include "moc_BarButtonItem.cpp"
