#pragma once
// The bar of tab items at the bottom of a tab bar controller (49 points).
#include <QList>
#include <QPointer>

#include "platform/ui/View.h"

namespace tk {

class TabBarItem;

class TabBar : public View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 49;

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarItem *> items() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    // Title colour of the selected item.
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor unselectedTintColor() const { return m_unselectedTint; }
    void setUnselectedTintColor(const QColor &color);

    // Where item `index` is drawn (for taps).
    QRect itemRect(int index) const;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<QPointer<TabBarItem>> m_items;
    int m_selected = -1;
    int m_pressed = -1;
    bool m_translucent = true;
    QColor m_barTint;
    QColor m_tint = QColor(0x007AFF);
    QColor m_unselectedTint = QColor(0x929292);
};

} // namespace tk
