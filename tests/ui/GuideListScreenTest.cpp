// The guide's paged list (GuideListScreen) against the fake service: its wiring, as docs/screens.md asks of a list
// screen's own test. It shows its manager's pages in its own rows under the bar above the table, sends the bar's
// filter, shows "加载中..." for the load it announces, opens a row, and states its bar look; the paging rules
// themselves are PagedListTest's.
#include <QPointer>
#include <gtest/gtest.h>

#include "GuideListScreen.h"
#include "GuideScreenTest.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNEmptyView.h"

namespace ui = tarn::test::ui;
using tarn::test::Reply;

namespace {

const QString kNotices = QStringLiteral("notice/my.do");

// Page `page` of `total`, a notice per title.
Reply noticePage(int page, int total, const QStringList &titles, bool read = false)
{
    QVariantList rows;
    for (const QString &title : titles)
        rows << QVariantMap{{"id", title}, {"title", title}, {"read", read}};
    return Reply::ok(QVariantMap{{"page", page}, {"total", total}, {"rows", rows}});
}

class GuideList : public GuideScreenTest
{
protected:
    void open() { pushOnStack(screen); }
    void idle()
    {
        TARN_WAIT_UNTIL(screen->notices().isLoaded() && !screen->notices().isLoading());
        tarn::test::settle();
    }
    QStringList titlesShown()
    {
        QStringList titles;
        tk::TableView *table = screen->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            if (auto *cell = qobject_cast<GuideNoticeCell *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0))))
                titles << cell->titleLabel()->text();
        return titles;
    }

    QPointer<GuideListScreen> screen = new GuideListScreen;
};

} // namespace

TEST_F(GuideList, ShowsItsPagesUnderTheBarWithLoadingAndItsBarLook)
{
    tarn::test::Gate gate;
    Reply first = noticePage(1, 2, {"n1", "n2"});
    first.gate = gate.handle();
    service.on(kNotices, first);
    open();
    ASSERT_TRUE(service.waitForRequests(1, kNotices));
    EXPECT_EQ(service.last(kNotices).form.value("page"), "1");
    EXPECT_EQ(service.last(kNotices).form.value("rows"), "20");
    EXPECT_FALSE(service.last(kNotices).form.contains("read"));
    EXPECT_EQ(tk::MessageOverlay::shared()->kind(), tk::MessageOverlay::Kind::Info);
    EXPECT_EQ(tk::MessageOverlay::shared()->text(), "加载中...");
    gate.open();
    idle();
    EXPECT_FALSE(tk::MessageOverlay::shared()->isShowing()) << "\"加载中...\" goes with the load it announced";
    EXPECT_EQ(titlesShown(), (QStringList{"n1", "n2"}));
    EXPECT_EQ(screen->title(), "通知");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    const std::optional<tk::Image> shadow = navigation->navigationBar()->shadowImage();
    EXPECT_TRUE(shadow && shadow->isNull()) << "no hairline under the bar";

    // The bar lies above the table and is none of its rows.
    tk::SegmentedControl *bar = screen->filterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_LE(bar->geometry().bottom(), screen->tableView()->geometry().top());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);

    // The footer asks the next page through the list.
    service.on(kNotices, noticePage(2, 2, {"n3"}));
    tk::LoadMoreFooter::of(screen->tableView())->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(2, kNotices));
    TARN_WAIT_UNTIL(screen->notices().count() == 3 && !screen->notices().isLoading());
    EXPECT_EQ(service.last(kNotices).form.value("page"), "2");
    EXPECT_EQ(titlesShown(), (QStringList{"n1", "n2", "n3"}));
}

TEST_F(GuideList, TheBarsFilterAsksPageOneAndNothingLeftShowsItsEmptyText)
{
    service.on(kNotices, noticePage(1, 1, {"n1", "n2"}, true));
    open();
    idle();
    EXPECT_EQ(titlesShown(), (QStringList{"n1", "n2"}));
    auto *first = qobject_cast<GuideNoticeCell *>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->textColor(), QColor(0x666666)) << "a read notice is grey";

    service.on(kNotices, noticePage(1, 0, {}));
    ASSERT_TRUE(ui::tapSegment(screen->filterBar(), 1));
    ASSERT_TRUE(service.waitForRequests(2, kNotices));
    idle();
    EXPECT_EQ(service.last(kNotices).form.value("read"), "false");
    EXPECT_EQ(service.last(kNotices).form.value("page"), "1");
    EXPECT_TRUE(titlesShown().isEmpty());
    ASSERT_NE(screen->notices().emptyView(), nullptr);
    EXPECT_TRUE(screen->notices().emptyView()->isVisible());
    EXPECT_EQ(screen->notices().emptyView()->titleLabel()->text(), "暂无通知");
}

TEST_F(GuideList, ARowOpensAPageOfItsNotice)
{
    service.on(kNotices, noticePage(1, 1, {"n1", "n2"}));
    open();
    idle();
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(1, 0)));
    TARN_WAIT_UNTIL(navigation->topViewController() != screen);
    EXPECT_EQ(navigation->topViewController()->title(), "n2");
    EXPECT_TRUE(screen->tableView()->indexPathsForSelectedRows().isEmpty());
}
