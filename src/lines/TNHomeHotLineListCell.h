/*
 * The strip cell is at once a table cell and the data source and delegate of its own collection
 * view. collectionView() and flowLayout() build their objects on the first call, so the getters
 * also serve as the construction path. The hot-line list is copied on set and returned by value.
 * The delegate is held weakly, so a tap after it is gone does nothing.
 */
#pragma once
// The home's hot-line strip: a paging horizontal collection of cards, two to a page, the first titled
// "特价线路"; a tap hands that card's hot line to the delegate.
#include <QList>
#include <QPointer>
#include <memory>

#include "lines/TNHomeHotLineCellDelegate.h"
#include "model/TNLineVo.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNHomeHotLineListCell : public tk::TableViewCell,
                              public tk::CollectionViewDataSource,
                              public tk::CollectionViewDelegate
{
    Q_OBJECT
public:
    // Both the collection view's fixed height and the height of every card.
    static constexpr int kHeight = 90;

    explicit TNHomeHotLineListCell(QWidget *parent = nullptr);

    tk::CollectionView *collectionView();
    tk::CollectionViewFlowLayout *flowLayout();

    QList<std::shared_ptr<TNLineVo>> hotLineVos() const { return m_hotLineVos; }
    // Keeps the list and reloads the strip.
    void setHotLineVos(const QList<std::shared_ptr<TNLineVo>> &hotLineVos);

    TNHomeHotLineCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeHotLineCellDelegate *delegate) { m_delegate = delegate; }

    int numberOfItemsInSection(tk::CollectionView *collectionView, int section) override;
    tk::CollectionViewCell *cellForItemAtIndexPath(tk::CollectionView *collectionView,
                                                   const tk::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAtIndexPath(tk::CollectionView *collectionView,
                                                tk::CollectionViewFlowLayout *layout,
                                                const tk::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(tk::CollectionView *collectionView, const tk::IndexPath &indexPath) override;

private:
    // QPointer clears itself if the collection view is destroyed, and collectionView() then makes
    // a new one.
    QPointer<tk::CollectionView> m_collectionView;
    tk::CollectionViewFlowLayout *m_flowLayout = nullptr;
    QList<std::shared_ptr<TNLineVo>> m_hotLineVos;
    tk::WeakRef<TNHomeHotLineCellDelegate> m_delegate;
};
