#pragma once
// The flow layout of a collection view: items in lines along the scroll direction, with item size and spacing.
#include <QMargins>
#include <QObject>
#include <QSize>

namespace tk {

class CollectionViewFlowLayout : public QObject
{
    Q_OBJECT
public:
    enum class ScrollDirection { Vertical, Horizontal };

    explicit CollectionViewFlowLayout(QObject *parent = nullptr);

    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }
    // Size of every item unless the delegate answers a size per item.
    QSize itemSize() const { return m_itemSize; }
    void setItemSize(const QSize &size) { m_itemSize = size; }
    // Between lines (columns when scrolling horizontally) and between items of one line.
    int minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(int spacing) { m_lineSpacing = spacing; }
    int minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(int spacing) { m_interitemSpacing = spacing; }
    QMargins sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMargins &inset) { m_sectionInset = inset; }

private:
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QSize m_itemSize{50, 50};
    int m_lineSpacing = 10;
    int m_interitemSpacing = 10;
    QMargins m_sectionInset;
};

} // namespace tk
