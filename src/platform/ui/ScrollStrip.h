#pragma once
// A plain horizontal scroll strip: views side by side, scrolled by dragging, optionally by whole pages.
#include <QScrollArea>

class QHBoxLayout;

namespace tk {

class ScrollStrip : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollStrip(QWidget *parent = nullptr);

    // Adds a view at the end; a width of 0 keeps the view's own width.
    void addView(QWidget *view, int width = 0);
    void clear();
    QList<QWidget *> views() const { return m_views; }
    int spacing() const;
    void setSpacing(int spacing);
    QMargins contentInset() const;
    void setContentInset(const QMargins &inset);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset, bool animated = false);
    QSize contentSize() const;

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool showsHorizontalScrollIndicator() const { return m_showsIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
    QHBoxLayout *m_row;
    QList<QWidget *> m_views;
    bool m_paging = false;
    bool m_showsIndicator = true;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    int m_pressOffset = 0;
};

} // namespace tk
