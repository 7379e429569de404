#pragma once
// A collection view: items laid out by a flow layout, cells registered and dequeued by identifier, insert and
// delete of items, scrolling to an item, paging, tap to select.
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>
#include "platform/foundation/WeakTarget.h"

namespace tk {

class CollectionView;

class CollectionViewDataSource : public virtual fd::WeakTarget
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView *) { return 1; }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) = 0;
};

// Delegate and flow-layout delegate; both operations are optional.
class CollectionViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItemAtIndexPath(CollectionView *, const IndexPath &) {}
    // The size of one item; no answer (the default) means the layout's itemSize.
    virtual std::optional<QSize> sizeForItemAtIndexPath(CollectionView *, CollectionViewFlowLayout *,
                                                        const IndexPath &)
    {
        return std::nullopt;
    }
};

class CollectionView : public QScrollArea
{
    Q_OBJECT
public:
    enum class ScrollPosition { None, Left, CenteredHorizontally, Right, Top, CenteredVertically, Bottom };
    using CellFactory = std::function<CollectionViewCell *()>;

    // Takes ownership of the layout.
    explicit CollectionView(CollectionViewFlowLayout *layout, QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout *collectionViewLayout() const { return m_layout; }
    void setDataSource(CollectionViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(CollectionViewDelegate *delegate) { m_delegate = delegate; }
    CollectionViewDataSource *dataSource() const { return m_dataSource.get(); }
    CollectionViewDelegate *delegate() const { return m_delegate.get(); }

    // Cells by identifier: a factory, a cell type, or a class name of the class registry.
    void registerClass(const QString &identifier, CellFactory factory);
    template <typename Cell>
    void registerClass(const QString &identifier)
    {
        registerClass(identifier, [] { return new Cell(); });
    }
    void registerClassName(const QString &className, const QString &identifier);
    bool isRegistered(const QString &identifier) const { return m_factories.contains(identifier); }
    // The cell already made for that item when its identifier matches, else a spare one, else a new one;
    // nullptr for an unknown identifier.
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    void reloadData();
    // The data source has already changed; the views follow.
    void insertItems(const QList<IndexPath> &indexPaths);
    void deleteItems(const QList<IndexPath> &indexPaths);

    int numberOfSections() const { return m_counts.size(); }
    int numberOfItemsInSection(int section) const { return m_counts.value(section); }
    // The cell shown for the item, or nullptr.
    CollectionViewCell *cellForItem(const IndexPath &indexPath) const { return m_cells.value(indexPath); }
    QList<CollectionViewCell *> visibleCells() const;
    IndexPath indexPathForCell(const CollectionViewCell *cell) const;
    IndexPath indexPathForItemAtPoint(const QPoint &contentPoint) const;
    QRect frameForItem(const IndexPath &indexPath) const { return m_frames.value(indexPath); }

    // Scrolls so the item sits at that position (immediately; `animated` is recorded).
    void scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated);
    bool lastScrollWasAnimated() const { return m_lastAnimated; }
    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset, bool animated = false);
    QSize contentSize() const { return m_contentSize; }

    bool showsHorizontalScrollIndicator() const { return m_showsH; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsV; }
    void setShowsVerticalScrollIndicator(bool shows);
    // Scrolling by drag stops on whole pages (the view's width or height); the wheel then turns a page a notch.
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    // Selects an item as a tap on it does (tells the delegate).
    void selectItem(const IndexPath &indexPath);

signals:
    void didScroll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ensureLoaded();
    void reloadCounts(const QList<int> &expected);
    void layoutItems();
    void makeCells();
    void recycle(CollectionViewCell *cell);
    QSize sizeForItem(const IndexPath &indexPath);
    void snapToPage();
    bool horizontal() const;

    CollectionViewFlowLayout *m_layout;
    WeakRef<CollectionViewDataSource> m_dataSource;
    WeakRef<CollectionViewDelegate> m_delegate;
    QWidget *m_content;
    QHash<QString, CellFactory> m_factories;
    QHash<QString, QList<CollectionViewCell *>> m_spare;
    QMap<IndexPath, CollectionViewCell *> m_cells;
    QHash<IndexPath, QRect> m_frames;
    QList<int> m_counts;
    QSize m_contentSize;
    bool m_loaded = false;
    bool m_showsH = true;
    bool m_showsV = true;
    bool m_paging = false;
    int m_wheelTurned = 0; // eighths of a degree not yet worth a page
    bool m_scrollsToTop = true;
    bool m_lastAnimated = false;
    QColor m_background = Qt::white;
    // Dragging with the pointer, as a finger drags.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_pressOffset;
};

} // namespace tk
