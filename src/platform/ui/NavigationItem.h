#pragma once
// What a view controller shows in the navigation bar while it is on top: title or title view, left and right
// items, and whether the back button shows. Any left item replaces the back button.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/ui/BarButtonItem.h"

namespace tk {

class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    // The title set here, else (when none was set) the fallback given by the owner (its controller's title).
    QString title() const;
    void setTitle(const QString &title);
    bool hasOwnTitle() const { return m_hasTitle; }
    void setFallbackTitle(const QString &title);

    // The item owns its title view.
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

    // Setting items hands them to the navigation item (it becomes their QObject parent).
    BarButtonItem *leftBarButtonItem() const { return m_left.value(0); }
    void setLeftBarButtonItem(BarButtonItem *item);
    QList<BarButtonItem *> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(const QList<BarButtonItem *> &items);
    BarButtonItem *rightBarButtonItem() const { return m_right.value(0); }
    void setRightBarButtonItem(BarButtonItem *item);
    QList<BarButtonItem *> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);

    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);
    // The item the next controller's back button shows for this one (nullptr: this title, or "返回").
    BarButtonItem *backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem *item);

signals:
    void changed();

private:
    void adopt(const QList<BarButtonItem *> &old, const QList<BarButtonItem *> &items);

    QString m_title;
    QString m_fallback;
    bool m_hasTitle = false;
    QPointer<QWidget> m_titleView;
    QList<BarButtonItem *> m_left;
    QList<BarButtonItem *> m_right;
    bool m_hidesBack = false;
    QPointer<BarButtonItem> m_back;
};

} // namespace tk
