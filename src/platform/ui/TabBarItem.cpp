/*
 * Holds a tab item's values. Each setter emits changed even when the value is unchanged, and a tab
 * bar showing the item repaints on that signal.
 */
#include "platform/ui/TabBarItem.h"

namespace tk {

TabBarItem::TabBarItem(QObject *parent) : QObject(parent) {}

TabBarItem::TabBarItem(const QString &title, const Image &image, const Image &selectedImage, int tag,
                       QObject *parent)
    : QObject(parent), m_title(title), m_image(image), m_selectedImage(selectedImage), m_tag(tag)
{
}

void TabBarItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void TabBarItem::setImage(const Image &image)
{
    m_image = image;
    emit changed();
}

void TabBarItem::setSelectedImage(const Image &image)
{
    m_selectedImage = image;
    emit changed();
}

void TabBarItem::setTag(int tag)
{
    m_tag = tag;
    // Tag changes notify as well, though the tab bar draws nothing from the tag.
    emit changed();
}

void TabBarItem::setBadgeValue(const QString &badge)
{
    m_badge = badge;
    emit changed();
}

} // namespace tk

#include "moc_TabBarItem.cpp"
