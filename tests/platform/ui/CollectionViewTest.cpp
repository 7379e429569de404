/*
 * Tests drive a horizontal flow-laid collection view through one Strip object that is both its
 * data source and its delegate, so a single struct gives the item count, fills cells, may override
 * the item size and records selections. makeStrip builds the view with 80x80 items and 2-pixel
 * spacing inside a 300x80 window and loads it. Each test then checks item frames, cell reuse
 * across insertion and deletion, scrolling and tapping, dragging and wheel paging, and cells made
 * from a registry class name. TitleCell counts its constructions so a test can tell a reused cell
 * from a new one.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

using tk::CollectionView;
using tk::CollectionViewCell;
using tk::CollectionViewFlowLayout;
using tk::IndexPath;

namespace {

class TitleCell : public CollectionViewCell
{
public:
    TitleCell()
    {
        label = new QLabel(contentView());
        // Counts every construction over the whole run, so tests compare a difference against a
        // value taken earlier, never the absolute count.
        ++made;
    }
    QLabel *label;
    static inline int made = 0;
};

struct Strip : QObject, tk::CollectionViewDataSource, tk::CollectionViewDelegate
{
    QStringList items;
    QList<IndexPath> selected;
    // Empty means the layout's 80x80 item size applies; once set, it overrides the size of every
    // item.
    std::optional<QSize> fixedSize;
    int numberOfItemsInSection(CollectionView *, int) override { return int(items.size()); }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *cv, const IndexPath &ip) override
    {
        // The cast holds only because the identifier "TitleCell" is registered to a class that
        // builds TitleCell objects, either directly or through the registry.
        auto *cell = static_cast<TitleCell *>(cv->dequeueReusableCell("TitleCell", ip));
        // at() needs the index inside items, so a test must change items before it calls
        // insertItems or deleteItems.
        cell->label->setText(items.at(ip.item()));
        return cell;
    }
    void didSelectItemAtIndexPath(CollectionView *, const IndexPath &ip) override { selected << ip; }
    std::optional<QSize> sizeForItemAtIndexPath(CollectionView *, CollectionViewFlowLayout *, const IndexPath &) override
    {
        return fixedSize;
    }
};

// The view gets the window as its parent, so it lives and dies with the stack-allocated window in
// each test.
CollectionView *makeStrip(Strip &strip, QWidget &window)
{
    auto *layout = new CollectionViewFlowLayout;
    layout->setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSize(80, 80));
    layout->setMinimumInteritemSpacing(2);
    layout->setMinimumLineSpacing(2);
    auto *cv = new CollectionView(layout, &window);
    cv->setShowsHorizontalScrollIndicator(false);
    cv->registerClass<TitleCell>("TitleCell");
    cv->setDataSource(&strip);
    cv->setDelegate(&strip);
    cv->setGeometry(0, 0, 300, 80);
    window.resize(300, 80);
    window.show();
    cv->reloadData();
    return cv;
}

QString titleAt(CollectionView *cv, int item)
{
    auto *cell = static_cast<TitleCell *>(cv->cellForItem(IndexPath(item, 0)));
    return cell ? cell->label->text() : QString("<none>");
}

} // namespace

TEST(CollectionViewTest, HorizontalFlowPlacesItemsInOneRowWithSpacing)
{
    Strip strip;
    strip.items = {"a", "b", "c", "d", "e"};
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);
    EXPECT_EQ(cv->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(cv->showsHorizontalScrollIndicator());
    ASSERT_EQ(cv->numberOfItemsInSection(0), 5);
    for (int i = 0; i < 5; ++i) {
        // Each item starts one item plus one gap after the last: item 3 sits at x = 3 * 82 = 246.
        EXPECT_EQ(cv->frameForItem(IndexPath(i, 0)), QRect(i * 82, 0, 80, 80)) << i;
        EXPECT_EQ(titleAt(cv, i), strip.items[i]);
        EXPECT_EQ(cv->cellForItem(IndexPath(i, 0))->geometry(), QRect(i * 82, 0, 80, 80));
    }
    // There are only gaps between items, with none after the last: 5 * 80 + 4 * 2 = 408.
    EXPECT_EQ(cv->contentSize(), QSize(5 * 80 + 4 * 2, 80));

    // The delegate's size wins over the layout's.
    strip.fixedSize = QSize(150, 80);
    cv->reloadData();
    // With 150-wide items, item 1 begins after item 0 and one gap: 150 + 2 = 152.
    EXPECT_EQ(cv->frameForItem(IndexPath(1, 0)), QRect(152, 0, 150, 80));
}

TEST(CollectionViewTest, InsertAndDeleteKeepTheOtherCells)
{
    Strip strip;
    strip.items = {"a", "b", "c"};
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);
    CollectionViewCell *a = cv->cellForItem(IndexPath(0, 0));
    CollectionViewCell *c = cv->cellForItem(IndexPath(2, 0));
    const int madeBefore = TitleCell::made;

    strip.items.insert(1, "new");
    cv->insertItems({IndexPath(1, 0)});
    ASSERT_EQ(cv->numberOfItemsInSection(0), 4);
    EXPECT_EQ(cv->cellForItem(IndexPath(0, 0)), a);
    EXPECT_EQ(cv->cellForItem(IndexPath(3, 0)), c);
    // Only the inserted item needed a cell; the cells already shown were moved, not rebuilt.
    EXPECT_EQ(TitleCell::made - madeBefore, 1);
    EXPECT_EQ(titleAt(cv, 1), "new");
    EXPECT_EQ(cv->indexPathForCell(c), IndexPath(3, 0));

    strip.items.removeAt(0);
    cv->deleteItems({IndexPath(0, 0)});
    ASSERT_EQ(cv->numberOfItemsInSection(0), 3);
    EXPECT_EQ(cv->cellForItem(IndexPath(2, 0)), c);
    // The deleted item's cell is hidden and kept as a spare, not destroyed, which is why its
    // pointer stays usable.
    EXPECT_FALSE(a->isVisible()); // gone to the spare cells
    EXPECT_EQ((QStringList{titleAt(cv, 0), titleAt(cv, 1), titleAt(cv, 2)}), (QStringList{"new", "b", "c"}));

    // A spare cell serves the next insertion.
    strip.items.append("d");
    cv->insertItems({IndexPath(3, 0)});
    // The spare cell from the deletion comes back instead of a new TitleCell.
    EXPECT_EQ(cv->cellForItem(IndexPath(3, 0)), a);
    EXPECT_EQ(titleAt(cv, 3), "d");
    EXPECT_TRUE(a->isVisible());
}

TEST(CollectionViewTest, ScrollToItemCentredAndTapSelects)
{
    Strip strip;
    for (int i = 0; i < 10; ++i)
        strip.items << QString::number(i);
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);

    cv->scrollToItem(IndexPath(5, 0), CollectionView::ScrollPosition::CenteredHorizontally, true);
    const QRect frame = cv->frameForItem(IndexPath(5, 0));
    // Item 5 spans x 410 to 489; QRect::center() rounds down to 449, so the +1 gives the true
    // middle 450, and centring it in the 300-wide view needs offset 450 - 150 = 300.
    EXPECT_EQ(cv->contentOffset().x(), frame.center().x() + 1 - 150);
    EXPECT_TRUE(cv->lastScrollWasAnimated());
    // The last item cannot be centred past the content's end.
    cv->scrollToItem(IndexPath(9, 0), CollectionView::ScrollPosition::CenteredHorizontally, false);
    // Ten items give a content width of 10 * 80 + 9 * 2 = 818, so the offset stops at 818 - 300 =
    // 518.
    EXPECT_EQ(cv->contentOffset().x(), cv->contentSize().width() - 300);

    // A tap on the visible item 8 selects it.
    CollectionViewCell *cell = cv->cellForItem(IndexPath(8, 0));
    auto *label = static_cast<TitleCell *>(cell)->label;
    // The click lands on the label, a child of the cell's content view, and still counts as a tap
    // on item 8, which spans x 656 to 735 and lies inside the visible range 518 to 818.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(strip.selected.size(), 1);
    EXPECT_EQ(strip.selected.first(), IndexPath(8, 0));
}

TEST(CollectionViewTest, DragPagesAndDoesNotSelect)
{
    Strip strip;
    strip.fixedSize = QSize(150, 80);
    for (int i = 0; i < 6; ++i)
        strip.items << QString::number(i);
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);
    cv->collectionViewLayout()->setMinimumLineSpacing(0);
    cv->collectionViewLayout()->setMinimumInteritemSpacing(0);
    cv->setPagingEnabled(true);
    cv->reloadData();

    QWidget *content = cv->widget();
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(250, 40));
    QTest::mouseMove(content, QPoint(240, 40));
    QTest::mouseMove(content, QPoint(100, 40));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(100, 40));
    // Pages are the view's 300-pixel width; a 150-pixel drag, half a page, ends on page 1 instead
    // of springing back.
    EXPECT_EQ(cv->contentOffset().x(), 300); // 150 dragged: rounds to the next page
    // A press that moved is a drag, so no item is selected.
    EXPECT_TRUE(strip.selected.isEmpty());
}

TEST(CollectionViewTest, TheWheelTurnsWholePagesOfAPagingStrip)
{
    Strip strip;
    strip.fixedSize = QSize(150, 80);
    for (int i = 0; i < 6; ++i)
        strip.items << QString::number(i);
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);
    cv->collectionViewLayout()->setMinimumLineSpacing(0);
    cv->collectionViewLayout()->setMinimumInteritemSpacing(0);
    cv->setPagingEnabled(true);
    cv->reloadData();

    // Sends a vertical wheel step to the viewport and reports whether the view accepted it; a
    // negative angle moves toward later pages.
    auto wheel = [cv](int angle) {
        const QPointF at(150, 40);
        QWheelEvent event(at, cv->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cv->viewport(), &event);
        return event.isAccepted();
    };
    struct Case { int angle; int offset; };
    // Offsets add up from case to case: six 150-wide items make 900 pixels, so pages rest at 0,
    // 300 and 600. Three -40 steps sum to -120, one notch, which is why only the third moves a
    // page.
    const QList<Case> cases{
        {-120, 300}, {-120, 600}, {120, 300}, // a notch a page, either way
        {-40, 300},  {-40, 300},  {-40, 600}, // a touchpad's small steps add up to a page
        {-360, 600},                          // never beyond the last page
        {360, 0},
    };
    for (const Case &c : cases) {
        wheel(c.angle);
        EXPECT_EQ(cv->contentOffset().x(), c.offset) << c.angle;
        EXPECT_EQ(cv->contentOffset().x() % 300, 0) << "resting between two pages";
    }
    // At offset 0 a step back is refused, so the event is left for the parent widget.
    EXPECT_FALSE(wheel(120)) << "at the first page the wheel goes on to the view around";
}

TEST(CollectionViewTest, RegisteredClassNamesMakeCells)
{
    // The function-local static runs the registration only once per process, even if the test runs
    // again.
    static const bool registered = tk::ClassRegistry::instance().add("CollectionViewTestCell", [] {
        return new TitleCell;
    });
    ASSERT_TRUE(registered);
    Strip strip;
    strip.items = {"x"};
    QWidget window;
    CollectionView *cv = makeStrip(strip, window);
    // Ties the reuse identifier "TitleCell" to the registry name, so reloadData builds cells
    // through the registry's lambda.
    cv->registerClassName("CollectionViewTestCell", "TitleCell");
    cv->reloadData();
    EXPECT_EQ(titleAt(cv, 0), "x");
    // An identifier that was never registered yields no cell at all.
    EXPECT_EQ(cv->dequeueReusableCell("Unknown", IndexPath(0, 0)), nullptr);
}
