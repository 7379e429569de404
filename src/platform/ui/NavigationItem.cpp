/*
 * Holds what one controller shows in the bar and emits changed() on every edit so the bar can show
 * it again. Bar button items handed in are reparented to the item, and ones dropped from a list
 * are deleted if the item still owns them; the title view is owned too and deleted with the item.
 */
#include "platform/ui/NavigationItem.h"

namespace tk {

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

// data() is null when the view is already gone, and deleting null does nothing.
NavigationItem::~NavigationItem() { delete m_titleView.data(); }

// m_hasTitle decides, not emptiness: setTitle with an empty string still hides the fallback.
QString NavigationItem::title() const { return m_hasTitle ? m_title : m_fallback; }

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    m_hasTitle = true;
    emit changed();
}

void NavigationItem::setFallbackTitle(const QString &title)
{
    m_fallback = title;
    // A new fallback signals only when it is what title() shows.
    if (!m_hasTitle)
        emit changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    // The old view is deleted later, and not at all when the same view is set again.
    if (m_titleView && m_titleView != view)
        m_titleView->deleteLater();
    m_titleView = view;
    // Kept hidden until a bar places and shows it.
    if (view)
        view->hide();
    emit changed();
}

void NavigationItem::adopt(const QList<BarButtonItem *> &old, const QList<BarButtonItem *> &items)
{
    for (BarButtonItem *item : old) {
        // Only dropped items still parented here are deleted; items kept in the new list survive.
        if (!items.contains(item) && item && item->parent() == this)
            item->deleteLater();
    }
    for (BarButtonItem *item : items) {
        if (item) {
            item->setParent(this);
            // UniqueConnection keeps an item set again from forwarding changed() twice.
            connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
        }
    }
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    setLeftBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(m_left, items);
    m_left = items;
    // Nulls are dropped, so leftBarButtonItem() answers the first real item.
    m_left.removeAll(nullptr);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    setRightBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(m_right, items);
    m_right = items;
    m_right.removeAll(nullptr);
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBack = hides;
    emit changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem *item)
{
    if (item)
        item->setParent(this);
    m_back = item;
    emit changed();
}

} // namespace tk

#include "moc_NavigationItem.cpp"
