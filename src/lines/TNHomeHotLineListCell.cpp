/*
 * Builds the hot-line strip inside a table cell. The constructor fills the content view with a
 * collection view, which is created lazily along with its horizontal, gapless flow layout; this
 * cell is both its data source and its delegate. setHotLineVos stores the list and reloads, and
 * the collection view then asks for the count, sizes and cells, each read from m_hotLineVos. A tap
 * is checked against the list's bounds and handed to the weak delegate.
 */
#include "lines/TNHomeHotLineListCell.h"

#include <QVBoxLayout>

#include "lines/TNHomeHotLineItemCell.h"
#include "platform/ui/ClassRegistry.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeHotLineListCell)

namespace {
// Reuse identifier. Registration in collectionView() and dequeue in cellForItemAtIndexPath must
// use the same string, or the cast below gets no item cell.
const QString kHomeHotLineListCellItemCell = QStringLiteral("TNHomeHotLineItemCell");
}

TNHomeHotLineListCell::TNHomeHotLineListCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    // collectionView() creates the strip on its first call, so it exists from construction onward.
    layout->addWidget(collectionView());
}

tk::CollectionViewFlowLayout *TNHomeHotLineListCell::flowLayout()
{
    if (!m_flowLayout) {
        m_flowLayout = new tk::CollectionViewFlowLayout;
        m_flowLayout->setScrollDirection(tk::CollectionViewFlowLayout::ScrollDirection::Horizontal);
        // Zero line and interitem spacing let two half-width items fill one page with no gap.
        m_flowLayout->setMinimumLineSpacing(0);
        m_flowLayout->setMinimumInteritemSpacing(0);
    }
    return m_flowLayout;
}

tk::CollectionView *TNHomeHotLineListCell::collectionView()
{
    if (!m_collectionView) {
        m_collectionView = new tk::CollectionView(flowLayout(), contentView());
        m_collectionView->setObjectName(QStringLiteral("hotLineCollectionView"));
        m_collectionView->setDataSource(this);
        m_collectionView->setDelegate(this);
        m_collectionView->setShowsHorizontalScrollIndicator(false);
        m_collectionView->setShowsVerticalScrollIndicator(false);
        // With items half the view's width, each page turn moves two cards.
        m_collectionView->setPagingEnabled(true);
        m_collectionView->setScrollsToTop(false);
        m_collectionView->setBackgroundColor(TNColor::colorWithRGB(0xF0F2F5));
        // Each item is sized to this height, so every card is kHeight high.
        m_collectionView->setFixedHeight(kHeight);
        m_collectionView->registerClass<TNHomeHotLineItemCell>(kHomeHotLineListCellItemCell);
    }
    return m_collectionView;
}

void TNHomeHotLineListCell::setHotLineVos(const QList<std::shared_ptr<TNLineVo>> &hotLineVos)
{
    m_hotLineVos = hotLineVos;
    collectionView()->reloadData();
}

int TNHomeHotLineListCell::numberOfItemsInSection(tk::CollectionView *, int) { return int(m_hotLineVos.size()); }

tk::CollectionViewCell *TNHomeHotLineListCell::cellForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                     const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNHomeHotLineItemCell *>(
        collectionView->dequeueReusableCell(kHomeHotLineListCellItemCell, indexPath));
    // A failed cast returns null to the collection view instead of a half-set cell.
    if (!cell)
        return nullptr;
    // value() gives a default, null pointer for an out-of-range index instead of asserting.
    cell->setLineVo(m_hotLineVos.value(indexPath.item()));
    // Only the first card carries the title. The others get a single space, the same text the
    // card's title label starts with.
    cell->setTitle(indexPath.item() == 0 ? QStringLiteral("特价线路") : QStringLiteral(" "));
    return cell;
}

// Integer halving: a 375-wide strip gives items 187 by 90, leaving one unit unused.
std::optional<QSize> TNHomeHotLineListCell::sizeForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                   tk::CollectionViewFlowLayout *,
                                                                   const tk::IndexPath &)
{
    // Two cards to a page.
    return QSize(collectionView->width() / 2, collectionView->height());
}

void TNHomeHotLineListCell::didSelectItemAtIndexPath(tk::CollectionView *, const tk::IndexPath &indexPath)
{
    // Guards at() against an index that no longer matches the list after a reload.
    if (indexPath.item() < 0 || indexPath.item() >= m_hotLineVos.size())
        return;
    if (TNHomeHotLineCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpHotLine(m_hotLineVos.at(indexPath.item()));
}

#include "moc_TNHomeHotLineListCell.cpp"
