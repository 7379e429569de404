#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using tk::IndexPath;
using tk::LoadMoreFooter;
using tk::RefreshHeader;
using tk::TableView;

namespace {

struct Rows : QObject, tk::TableViewDataSource, tk::TableViewDelegate
{
    int count = 30;
    QList<IndexPath> taps;
    int numberOfRowsInSection(TableView *, int) override { return count; }
    tk::TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        tk::TableViewCell *cell = table->dequeueReusableCell("Row", ip);
        cell->textLabel()->setText(QString("第 %1 行").arg(ip.row() + 1));
        return cell;
    }
    std::optional<qreal> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 44; }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &ip) override { taps << ip; }
};

struct ListScreen
{
    QWidget window;
    TableView *table;
    Rows rows;
    int refreshes = 0;
    int loads = 0;
    RefreshHeader *header;
    LoadMoreFooter *footer;
    ListScreen()
    {
        window.resize(375, 667);
        table = new TableView(TableView::Style::Plain, &window);
        table->setGeometry(window.rect());
        table->registerFactory("Row", [] { return new tk::TableViewCell(tk::TableViewCell::Style::Default, "Row"); });
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        header = new RefreshHeader(&window, [this] { ++refreshes; });
        header->attachTo(table);
        footer = new LoadMoreFooter(&window, [this] { ++loads; });
        footer->attachTo(table);
        window.show();
        table->reloadData();
        table->layoutIfNeeded();
    }
    // A finger on a row pulls the list down by `distance` and lets go.
    void pull(int distance)
    {
        QWidget *row = table->cellForRowAtIndexPath(IndexPath(1, 0));
        const QPoint start(100, 20);
        QTest::mousePress(row, Qt::LeftButton, {}, start);
        for (int step = 10; step <= distance; step += 10)
            QTest::mouseMove(row, start + QPoint(0, step));
        QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(0, distance));
    }
    void scrollToEnd() { table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum()); }
};

} // namespace

TEST(RefreshHeaderTest, PullPastTheHeaderRefreshesOnceUntilEnded)
{
    ListScreen screen;
    EXPECT_EQ(RefreshHeader::of(screen.table), screen.header);
    EXPECT_EQ(screen.header->stateText(), "下拉刷新");
    screen.pull(60); // 30 after resistance: not far enough
    EXPECT_EQ(screen.refreshes, 0);
    EXPECT_EQ(screen.header->state(), RefreshHeader::State::Idle);
    EXPECT_TRUE(screen.rows.taps.isEmpty());

    screen.pull(140);
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_TRUE(screen.header->isRefreshing());
    EXPECT_EQ(screen.header->stateText(), "正在刷新...");
    EXPECT_TRUE(screen.header->isVisible());
    EXPECT_EQ(screen.table->contentInset().top(), RefreshHeader::kHeight);
    EXPECT_TRUE(screen.rows.taps.isEmpty()); // the pull was no tap on the row
    // The header shows in the room above the first row, covering none of it, and scrolls away with the rows.
    const auto rowTop = [&] {
        return screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->mapTo(screen.table, QPoint(0, 0)).y();
    };
    EXPECT_EQ(screen.header->geometry().top(), screen.table->viewport()->geometry().top());
    EXPECT_LE(screen.header->geometry().bottom(), rowTop() - 1);
    screen.table->verticalScrollBar()->setValue(30);
    EXPECT_TRUE(screen.header->isVisible());
    EXPECT_LE(screen.header->geometry().bottom(), rowTop() - 1);
    screen.table->verticalScrollBar()->setValue(200);
    EXPECT_FALSE(screen.header->isVisible());
    screen.table->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(screen.header->isVisible());

    // Pulling again while refreshing starts nothing new.
    screen.pull(140);
    screen.header->beginRefreshing();
    EXPECT_EQ(screen.refreshes, 1);

    screen.header->endRefreshing();
    EXPECT_FALSE(screen.header->isRefreshing());
    EXPECT_FALSE(screen.header->isVisible());
    EXPECT_EQ(screen.table->contentInset().top(), 0);

    // A plain tap still selects the row.
    QTest::mouseClick(screen.table->cellForRowAtIndexPath(IndexPath(2, 0)), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(screen.rows.taps, QList<IndexPath>{IndexPath(2, 0)});
}

// While a pull runs, the rows follow the finger down and the header shows above them, over none of them. The pointer
// is moved over the table's viewport, which stays where it is (the rows under it move).
TEST(RefreshHeaderTest, APullMovesTheRowsDownAndShowsTheHeaderAboveThem)
{
    ListScreen screen;
    QWidget *viewport = screen.table->viewport();
    const auto rowTop = [&] {
        return screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->mapTo(screen.table, QPoint(0, 0)).y();
    };
    const int restingTop = rowTop();
    const QPoint start(100, 64);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int distance : {40, 80, 160}) {
        QTest::mouseMove(viewport, start + QPoint(0, distance));
        const int pulled = distance / 2; // after resistance
        EXPECT_EQ(screen.header->pullDistance(), pulled) << distance;
        EXPECT_EQ(rowTop(), restingTop + pulled) << distance;
        ASSERT_TRUE(screen.header->isVisible()) << distance;
        EXPECT_EQ(screen.header->geometry().bottom(), rowTop() - 1) << distance;
        // It grows from the table's top and never moves: a see-through header moved over the rows left them
        // unpainted on a real display.
        EXPECT_EQ(screen.header->geometry().top(), screen.table->viewport()->geometry().top()) << distance;
        EXPECT_EQ(screen.header->stateText(), pulled >= RefreshHeader::kHeight ? "松开刷新" : "下拉刷新") << distance;
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 160));
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_EQ(screen.table->pullDistance(), 0);
    // Refreshing, the rows keep the header's room below it.
    EXPECT_LE(screen.header->geometry().bottom(), rowTop() - 1);
    screen.header->endRefreshing();
    EXPECT_EQ(rowTop(), restingTop);
}

// During a pull, each row in the list's view is drawn where it stands and as it draws itself, the header over none
// of it, also past the header's height and back. What this cannot show offscreen: a see-through header that moved
// over the rows once left them unpainted on a real display, and offscreen the screen's picture is the widgets' own
// drawing. On a display (QT_QPA_PLATFORM=xcb under Xvfb, by hand) the picture on the screen is compared with a
// fresh drawing as well.
TEST(RefreshHeaderTest, APullDrawsEachRowWhereItStands)
{
    ListScreen screen;
    QWidget *viewport = screen.table->viewport();
    tarn::test::settle();
    const bool onADisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
    // The rows wholly in the list's view, each compared with its own drawing; answers how many were.
    const auto rowsDrawnWhereTheyStand = [&](int distance) {
        screen.table->layoutIfNeeded();
        const QImage drawn = screen.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = drawn.devicePixelRatio();
        int compared = 0;
        for (tk::TableViewCell *cell : screen.table->visibleCells()) {
            const int row = screen.table->indexPathForCell(cell).row();
            const QRect at(cell->mapTo(&screen.window, QPoint(0, 0)), cell->size());
            if (!QRect(viewport->mapTo(&screen.window, QPoint(0, 0)), viewport->size()).contains(at))
                continue;
            const QImage alone = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect pixels(at.topLeft() * scale, at.size() * scale);
            EXPECT_TRUE(drawn.copy(pixels) == alone) << "row " << row << " pulled by " << distance / 2;
            ++compared;
        }
        if (onADisplay) {
            const QImage shown = screen.window.screen()->grabWindow(screen.window.winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
            EXPECT_TRUE(shown == drawn) << "the screen shows what is drawn, pulled by " << distance / 2;
        }
        return compared;
    };
    EXPECT_GT(rowsDrawnWhereTheyStand(0), 10);
    const QPoint start(100, 64);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int distance : {40, 80, 100, 120, 160, 100, 60}) {
        QTest::mouseMove(viewport, start + QPoint(0, distance));
        tarn::test::settle();
        ASSERT_TRUE(screen.header->isVisible()) << distance;
        EXPECT_GT(rowsDrawnWhereTheyStand(distance), 10);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(screen.refreshes, 0);
}

// A drag anywhere in a list scrolls it with the pointer, one for one; it taps nothing.
TEST(RefreshHeaderTest, ADragScrollsTheListWithThePointerAndTapsNoRow)
{
    ListScreen screen;
    QWidget *viewport = screen.table->viewport();
    const QPoint start(100, 400);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int step = 10; step <= 200; step += 10)
        QTest::mouseMove(viewport, start - QPoint(0, step));
    EXPECT_EQ(screen.table->verticalScrollBar()->value(), 200);
    QTest::mouseMove(viewport, start - QPoint(0, 150)); // back a little: the list follows
    EXPECT_EQ(screen.table->verticalScrollBar()->value(), 150);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(0, 150));
    EXPECT_TRUE(screen.rows.taps.isEmpty());
    EXPECT_EQ(screen.refreshes, 0);

    // Down again: back to the top, no further (and no refresh: the press was not at the top).
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    for (int step = 10; step <= 300; step += 10)
        QTest::mouseMove(viewport, QPoint(100, 100 + step));
    EXPECT_EQ(screen.table->verticalScrollBar()->value(), 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 400));
    EXPECT_EQ(screen.refreshes, 0);
    EXPECT_TRUE(screen.rows.taps.isEmpty());

    // Started on a row, the drag is no tap on it either.
    QWidget *row = screen.table->cellForRowAtIndexPath(IndexPath(8, 0));
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(row, QPoint(100, 20 - 40));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(100, 20 - 40));
    EXPECT_GT(screen.table->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(screen.rows.taps.isEmpty());
    screen.table->verticalScrollBar()->setValue(0);

    // A small wobble is still a tap; a sideways drag scrolls nothing.
    row = screen.table->cellForRowAtIndexPath(IndexPath(2, 0));
    const QPoint on(100, 20);
    QTest::mousePress(row, Qt::LeftButton, {}, on);
    QTest::mouseMove(row, on + QPoint(1, -2)); // (down at the top, the refresh header would take it as a pull)
    QTest::mouseRelease(row, Qt::LeftButton, {}, on + QPoint(1, -2));
    EXPECT_EQ(screen.rows.taps, QList<IndexPath>{IndexPath(2, 0)});
    QTest::mousePress(row, Qt::LeftButton, {}, on);
    QTest::mouseMove(row, on + QPoint(-80, -10));
    QTest::mouseRelease(row, Qt::LeftButton, {}, on + QPoint(-80, -10));
    EXPECT_EQ(screen.table->verticalScrollBar()->value(), 0);
}

TEST(RefreshHeaderTest, NoPullWhenNotAtTheTopOrHidden)
{
    ListScreen screen;
    screen.table->verticalScrollBar()->setValue(200);
    screen.pull(140);
    EXPECT_EQ(screen.refreshes, 0);
    screen.table->verticalScrollBar()->setValue(0);
    screen.header->setHeaderHidden(true);
    screen.pull(140);
    EXPECT_EQ(screen.refreshes, 0);
    screen.header->setHeaderHidden(false);
    screen.pull(140);
    EXPECT_EQ(screen.refreshes, 1);
}

TEST(LoadMoreFooterTest, OneScrollToTheEndLoadsOnce)
{
    ListScreen screen;
    EXPECT_EQ(LoadMoreFooter::of(screen.table), screen.footer);
    EXPECT_EQ(screen.table->tableFooterView(), screen.footer);
    screen.table->verticalScrollBar()->setValue(100);
    EXPECT_EQ(screen.loads, 0); // the footer is not in view yet

    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 1);
    EXPECT_TRUE(screen.footer->isRefreshing());
    EXPECT_EQ(screen.footer->stateText(), "正在加载...");
    // Further scrolling near the end while loading fires nothing more.
    screen.table->verticalScrollBar()->setValue(screen.table->verticalScrollBar()->maximum() - 5);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 1);

    // The page arrives: more rows, refreshing ends; the next scroll to the end loads again.
    screen.rows.count = 60;
    screen.table->reloadData();
    screen.table->layoutIfNeeded();
    screen.footer->endRefreshing();
    EXPECT_EQ(screen.loads, 1);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 2);

    // The last page: no more data, no more loads until reset.
    screen.footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(screen.footer->stateText(), "没有更多数据了");
    screen.table->verticalScrollBar()->setValue(0);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 2);
    screen.footer->resetNoMoreData();
    EXPECT_EQ(screen.footer->state(), LoadMoreFooter::State::Idle);
    screen.table->verticalScrollBar()->setValue(0);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 3);

    // A reload's first page of several stops the footer after it showed no more data: it loads again.
    screen.footer->endRefreshingWithNoMoreData();
    screen.footer->endRefreshing();
    EXPECT_EQ(screen.footer->state(), LoadMoreFooter::State::Idle);
    EXPECT_EQ(screen.footer->stateText(), "上拉加载更多");
    screen.table->verticalScrollBar()->setValue(0);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 4);
}

TEST(LoadMoreFooterTest, HiddenFooterTakesNoRoomAndFiresNothing)
{
    ListScreen screen;
    const int fullHeight = screen.table->contentSize().height();
    screen.footer->setFooterHidden(true);
    screen.table->layoutIfNeeded();
    EXPECT_TRUE(screen.footer->isFooterHidden());
    EXPECT_EQ(screen.table->contentSize().height(), fullHeight - LoadMoreFooter::kHeight);
    screen.scrollToEnd();
    screen.footer->beginRefreshing();
    EXPECT_EQ(screen.loads, 0);
    screen.footer->setFooterHidden(false);
    screen.table->layoutIfNeeded();
    screen.table->verticalScrollBar()->setValue(0);
    screen.scrollToEnd();
    EXPECT_EQ(screen.loads, 1);
}

TEST(RefreshHeaderTest, TwoFingerPullPastTheTopRefreshes)
{
    ListScreen screen;
    QWidget *viewport = screen.table->viewport();
    const auto wheel = [&](int dy) {
        const QPointF pos(100, 100);
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(0, dy), QPoint(0, dy), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // Up-pulls that add up to less than the header do nothing; more start one refresh.
    wheel(120);
    EXPECT_EQ(screen.refreshes, 0);
    wheel(120);
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_TRUE(screen.header->isRefreshing());
    wheel(480);
    EXPECT_EQ(screen.refreshes, 1);
    screen.header->endRefreshing();

    // Away from the top a pull only scrolls.
    screen.table->verticalScrollBar()->setValue(300);
    wheel(120);
    wheel(120);
    EXPECT_EQ(screen.refreshes, 1);
}
