// The member menu (tab 5) against the fake service: which rows ask for a login and which open their screen, the
// unread badge from "message/stat.do" (its counts, an answer before and after the row exists, the reload after
// "kEventMessageRead", hidden at logout and read again at login), and the header following the login state.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "MemberTestSupport.h"
#include "member/TNAboutViewController.h"
#include "member/TNAdviseViewController.h"
#include "member/TNMineHeaderCell.h"
#include "member/TNMineMsgCell.h"
#include "member/TNMineViewController.h"
#include "member/TNMessageListViewController.h"
#include "member/TNProfileViewController.h"
#include "member/TNSecurityViewController.h"
#include "member/TNSettingViewController.h"
#include "ordering/TNContactListViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/RemoteImageLoader.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using namespace membertest;

namespace {

// The route of the unread-count request, used both to set its reply and to count how often it was
// asked.
const QString kStat = QStringLiteral("message/stat.do");

// Matches the screen against a class name through the registry. A null screen gives false instead
// of a crash.
bool isScreenOf(tk::ViewController *screen, const QString &name)
{
    return screen && tk::ClassRegistry::isKindOf(screen, name);
}

// Builds a stat reply in the service's envelope with one entry per (type, unread) pair. For
// example, {{1,100},{2,50}} gives two entries, and an empty list gives an empty "data".
QVariantMap stats(const QList<QPair<int, int>> &unreadByType)
{
    QVariantList list;
    for (const auto &[type, unread] : unreadByType)
        list.append(QVariantMap{{"type", type}, {"unreadCount", unread}});
    return {{"status", "QZ00000"}, {"desc", ""}, {"data", list}};
}

// Each test sets its own routes on the fake service. menu is a QPointer, so it does not dangle
// when the stage takes the menu down.
class MemberMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
    }
    // The current user is cleared even in tests that never made one, so login state cannot leak
    // into the next test.
    void TearDown() override
    {
        TNAPICurrentUserManager::instance()->clear();
        clearMessages();
        closeConnections();
    }
    // The menu as the tab holds it: the root of a navigation stack in the window.
    TNMineViewController *open()
    {
        // The stage puts the menu at the root of a navigation stack in a window and keeps it for
        // the test's life. Being shown is what makes the menu send its first stat request.
        menu = new TNMineViewController;
        stage = std::make_unique<Stage>(menu);
        return menu;
    }
    // Both of these look the row up on every call, so a rebuilt row is found again.
    TNMineMsgCell *msgRow() { return menu->cellForClass<TNMineMsgCell>(); }
    TNMineHeaderCell *header() { return menu->cellForClass<TNMineHeaderCell>(); }
    bool selectRow(const QString &cellId)
    {
        return ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId(cellId), 0));
    }

    FakeService service;
    QPointer<TNMineViewController> menu;
    std::unique_ptr<Stage> stage;
};

} // namespace

TEST_F(MemberMenu, TenRowsInOrderWithTheirTitlesAndNoBarOnTop)
{
    open();
    EXPECT_EQ(menu->cellIdArray(),
              (QStringList{"TNMineHeaderCell", "TNMineProfileCell", "TNMineSecurityCell", "TNMineContactCell",
                           "TNMineMsgCell", "TNMineValuationCell", "TNHomeSeparatorCell", "TNMineSettingCell",
                           "TNMineHelpCell", "TNMineAboutCell"}));
    const QList<QPair<QString, QString>> titles{
        {"TNMineProfileCell", "个人资料"}, {"TNMineSecurityCell", "帐号安全"}, {"TNMineContactCell", "联系地址"},
        {"TNMineMsgCell", "消息中心"},     {"TNMineValuationCell", "我的评价"}, {"TNMineSettingCell", "设置"},
        {"TNMineHelpCell", "意见反馈"},    {"TNMineAboutCell", "关于"}};
    for (const auto &[cellId, title] : titles) {
        auto *row = menu->cellFor<TNMineBaseCell>(cellId);
        ASSERT_NE(row, nullptr) << cellId.toStdString();
        EXPECT_EQ(row->titleLabel()->text(), title);
    }
    // The menu draws its own header, so its navigation bar stays hidden.
    EXPECT_TRUE(stage->navigation->isNavigationBarHidden());
}

TEST_F(MemberMenu, LoggedOutOnlyFeedbackAndAboutOpenAndEveryOtherRowAsksForALogin)
{
    open();
    // A null opens means the row must leave the menu on top.
    struct Case { QString cellId; const char *opens; };
    const QList<Case> cases{
        {"TNMineProfileCell", nullptr},     {"TNMineSecurityCell", nullptr}, {"TNMineContactCell", nullptr},
        {"TNMineMsgCell", nullptr},         {"TNMineValuationCell", nullptr}, {"TNMineSettingCell", nullptr},
        {"TNMineHelpCell", "TNAdviseViewController"}, {"TNMineAboutCell", "TNAboutViewController"},
        {"TNMineHeaderCell", nullptr},      {"TNHomeSeparatorCell", nullptr},
    };
    for (const Case &c : cases) {
        // The log is made inside the loop, so it records only the events posted by this row's
        // selection.
        EventLog events({TNEvents::kEventLoginRequired});
        ASSERT_TRUE(selectRow(c.cellId)) << c.cellId.toStdString();
        tarn::test::settle();
        if (c.opens) {
            EXPECT_TRUE(isScreenOf(stage->top(), c.opens)) << c.cellId.toStdString();
            EXPECT_TRUE(stage->top()->hidesBottomBarWhenPushed());
            EXPECT_TRUE(events.posted.isEmpty()) << c.cellId.toStdString();
            // Going back without animation and settling ensures the next row is selected from the
            // menu itself.
            stage->navigation->popToRootViewController(false);
            tarn::test::settle();
        } else {
            EXPECT_EQ(stage->top(), menu) << c.cellId.toStdString();
            // The header and separator rows neither open a screen nor ask for a login; the other
            // six post kEventLoginRequired once each.
            const bool gated = c.cellId != "TNMineHeaderCell" && c.cellId != "TNHomeSeparatorCell";
            EXPECT_EQ(events.posted, gated ? QStringList{"kEventLoginRequired"} : QStringList())
                << c.cellId.toStdString();
        }
    }
}

TEST_F(MemberMenu, LoggedInEveryRowOpensItsScreen)
{
    // The member stays current until the end of the test scope, when LoggedIn clears it.
    LoggedIn member;
    open();
    const QList<QPair<QString, QString>> cases{
        {"TNMineProfileCell", "TNProfileViewController"},
        {"TNMineSecurityCell", "TNSecurityViewController"},
        {"TNMineContactCell", "TNContactListViewController"},
        {"TNMineMsgCell", "TNMessageListViewController"},
        {"TNMineValuationCell", "TNValuactionListViewController"},
        {"TNMineSettingCell", "TNSettingViewController"},
        {"TNMineHelpCell", "TNAdviseViewController"},
        {"TNMineAboutCell", "TNAboutViewController"},
    };
    for (const auto &[cellId, screen] : cases) {
        EventLog events({TNEvents::kEventLoginRequired});
        ASSERT_TRUE(selectRow(cellId)) << cellId.toStdString();
        tarn::test::settle();
        tk::ViewController *top = stage->top();
        EXPECT_TRUE(isScreenOf(top, screen)) << cellId.toStdString();
        EXPECT_TRUE(top->hidesBottomBarWhenPushed()) << cellId.toStdString();
        EXPECT_TRUE(events.posted.isEmpty());
        // The address list opened from the menu is in manager mode.
        if (auto *contacts = qobject_cast<TNContactListViewController *>(top)) {
            EXPECT_TRUE(contacts->managerMode());
        }
        if (cellId == "TNMineMsgCell") {
            // The inbox of the order messages.
            auto *inbox = qobject_cast<TNMessageListViewController *>(top);
            ASSERT_NE(inbox, nullptr);
            // The message row opens the inbox of type 1, titled "运单消息".
            EXPECT_EQ(inbox->messageType(), 1);
            EXPECT_EQ(inbox->title(), "运单消息");
        }
        stage->navigation->popToRootViewController(false);
        tarn::test::settle();
    }
}

TEST_F(MemberMenu, BadgeShowsTheUnreadSumWithoutACapAndHidesAtZero)
{
    struct Case { QList<QPair<int, int>> unread; bool shown; QString text; };
    // The cases cover no entries, all zeros (both hidden), one message, and 100 + 50 shown as
    // "150" with no cap.
    const QList<Case> cases{{{}, false, ""},
                            {{{1, 0}, {2, 0}}, false, ""},
                            {{{1, 1}}, true, "1"},
                            {{{1, 100}, {2, 50}}, true, "150"}};
    open();
    ASSERT_NE(msgRow(), nullptr);
    // The menu's first appearance sends one request. Each kEventMessageRead then adds one more,
    // which is why n counts up from 1.
    int n = 1;
    TARN_WAIT_UNTIL(service.count(kStat) == 1);
    for (const Case &c : cases) {
        service.on(kStat, Reply::json(stats(c.unread)));
        fd::NotificationCenter::instance().post(TNEvents::kEventMessageRead);
        ASSERT_TRUE(service.waitForRequests(++n, kStat));
        // The badge is read only once loading has finished, so it reflects this case's reply.
        TARN_WAIT_UNTIL(!menu->messageStatManager()->isLoading());
        EXPECT_EQ(!msgRow()->numberLabel()->isHidden(), c.shown) << c.text.toStdString();
        if (c.shown) {
            EXPECT_EQ(msgRow()->numberLabel()->text(), c.text);
        }
    }
    // A 20 by 20 label with a corner radius of 10 makes a round badge.
    EXPECT_EQ(msgRow()->numberLabel()->size(), QSize(20, 20));
    EXPECT_EQ(msgRow()->numberLabel()->cornerRadius(), 10);
    EXPECT_EQ(msgRow()->numberLabel()->textColor(), QColor(Qt::white));
}

TEST_F(MemberMenu, CountArrivingBeforeTheRowIsMadeIsAppliedWhenItIsMade)
{
    service.on(kStat, Reply::json(stats({{1, 7}})));
    menu = new TNMineViewController;
    // Loading the view sends the request before the menu is on any stack.
    menu->view(); // loads: the request goes out before the menu is on screen
    // The result is kept on the menu. The row made when the stage shows the menu reads it from
    // there, so it shows "7" without a new request.
    TARN_WAIT_UNTIL(menu->messageStatResult() != nullptr);
    stage = std::make_unique<Stage>(menu);
    ASSERT_NE(menu->msgCell(), nullptr);
    EXPECT_FALSE(menu->msgCell()->numberLabel()->isHidden());
    EXPECT_EQ(menu->msgCell()->numberLabel()->text(), "7");
}

TEST_F(MemberMenu, FailedCountKeepsTheBadgeAndLogoutHidesItUntilTheNextLogin)
{
    service.on(kStat, Reply::json(stats({{1, 3}})));
    LoggedIn member;
    open();
    TARN_WAIT_UNTIL(!msgRow()->numberLabel()->isHidden());
    // Two kinds of failure are tried: an error envelope and a plain HTTP 500. Neither may change
    // or hide the earlier "3".
    for (const Reply &failure : {Reply::envelope("QZ99999", "请先登录"), Reply::text("down", 500)}) {
        service.on(kStat, failure);
        const int before = service.count(kStat);
        fd::NotificationCenter::instance().post(TNEvents::kEventMessageRead);
        ASSERT_TRUE(service.waitForRequests(before + 1, kStat));
        TARN_WAIT_UNTIL(!menu->messageStatManager()->isLoading());
        EXPECT_EQ(msgRow()->numberLabel()->text(), "3");
        EXPECT_FALSE(msgRow()->numberLabel()->isHidden());
    }

    // The logout is checked right after the post with no wait, so hiding the badge and dropping
    // the result happen at once.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    EXPECT_TRUE(msgRow()->numberLabel()->isHidden());
    EXPECT_EQ(menu->messageStatResult(), nullptr);

    service.on(kStat, Reply::json(stats({{2, 4}})));
    const int before = service.count(kStat);
    // A login sends a new request, and its type 2 count of 4 becomes the badge.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);
    ASSERT_TRUE(service.waitForRequests(before + 1, kStat));
    TARN_WAIT_UNTIL(!msgRow()->numberLabel()->isHidden());
    EXPECT_EQ(msgRow()->numberLabel()->text(), "4");
}

TEST_F(MemberMenu, APushBringsTheNewCountWhileLoggedInAndAsksNothingLoggedOut)
{
    service.on(kStat, Reply::json(stats({{1, 3}})));
    {
        LoggedIn member;
        open();
        TARN_WAIT_UNTIL(!msgRow()->numberLabel()->isHidden());
        EXPECT_EQ(msgRow()->numberLabel()->text(), "3");
        // A push tells of a new message: the badge follows without leaving and entering the tab.
        service.on(kStat, Reply::json(stats({{1, 4}})));
        const int before = service.count(kStat);
        // A push event with an order number triggers a new count while a member is logged in.
        fd::NotificationCenter::instance().post(TNEvents::kEventRemoteNotification, QVariant(),
                                                {{"orderNo", "TN1"}});
        ASSERT_TRUE(service.waitForRequests(before + 1, kStat));
        TARN_WAIT_UNTIL(msgRow()->numberLabel()->text() == "4");
    }
    // The LoggedIn scope has ended here, so the user is cleared. The later push must ask nothing.
    tarn::test::settle();
    const int before = service.count(kStat);
    fd::NotificationCenter::instance().post(TNEvents::kEventRemoteNotification);
    tarn::test::settle();
    EXPECT_EQ(service.count(kStat), before);
}

TEST_F(MemberMenu, AnswerOfTheLastMemberArrivingAfterLogoutIsDropped)
{
    // The first reply is held at this gate until after the logout.
    Gate gate; // the earlier member's answer waits until the logout
    Reply slow = Reply::json(stats({{1, 9}}));
    slow.gate = gate.handle();
    // The service lists a request before it chooses the answer: the route changes below only once this request's
    // answer is chosen, else it could take the later answer and wait for that one's gate.
    auto chosen = std::make_shared<std::atomic<int>>(0);
    // The handler counts the times an answer is chosen, so the test knows this request took the
    // slow reply before the route is replaced.
    service.on(kStat, [slow, chosen](const tarn::test::RecordedRequest &) {
        ++*chosen;
        return slow;
    });
    LoggedIn member;
    open();
    TARN_WAIT_UNTIL(*chosen >= 1);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    // Logout ends loading at once, even though the first answer is still held.
    EXPECT_FALSE(menu->messageStatManager()->isLoading());
    gate.open();
    // A later request that fails, answered only once the first answer has gone out: by its end the dropped answer
    // would have come.
    Gate afterFirst;
    Reply later = Reply::envelope("QZ99999", "请先登录");
    later.gate = afterFirst.handle();
    service.on(kStat, later);
    menu->loadMessageStat();
    ASSERT_TRUE(service.waitForRequests(2, kStat));
    // Every request but the later one has been answered, so the released first answer has already
    // reached the program before the later reply is let through.
    TARN_WAIT_UNTIL(service.answered() == service.count() - 1);
    afterFirst.open();
    TARN_WAIT_UNTIL(!menu->messageStatManager()->isLoading());
    // The stale count of 9 is dropped, and the failing reply does not bring a badge back.
    EXPECT_EQ(menu->messageStatResult(), nullptr);
    EXPECT_TRUE(msgRow()->numberLabel()->isHidden());
}

TEST_F(MemberMenu, HeaderFollowsLoginLogoutAndAvatarEvents)
{
    // The route serves a 40 by 40 PNG made in memory as the first avatar.
    service.on("a/one.png", Reply::text(png(picture(40, 40)), 200, "image/png"));
    open();
    TNMineHeaderCell *head = header();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->loginButton()->isHidden());
    EXPECT_EQ(head->loginButton()->title(), "点击登录");
    EXPECT_EQ(head->avatarImageView()->size(), QSize(60, 60));
    ui::saveShot(&stage->window, "member_menu_logged_out");

    auto who = member("13812345678", service.baseUrl() + "/a/one.png");
    TNAPICurrentUserManager::instance()->setCurrentUser(who);
    TNAPICurrentUserManager::instance()->setLogined(true);
    // The header changes right after the post, with no wait, so it updates on the event itself.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);
    EXPECT_TRUE(head->loginButton()->isHidden());
    EXPECT_EQ(head->nameLabel()->text(), "张演示");
    EXPECT_EQ(head->phoneLabel()->text(), "138****5678");
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(head->avatarImageView()), who->avatar());

    who->setAvatar(service.baseUrl() + "/a/two.png");
    // The avatar event alone makes the header load the new URL.
    fd::NotificationCenter::instance().post(TNEvents::kEventAvatarUpdated);
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(head->avatarImageView()), who->avatar());
    tarn::test::settle();
    ui::saveShot(&stage->window, "member_menu_logged_in");

    // A logout empties the name and phone and restores the default avatar image.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    EXPECT_FALSE(head->loginButton()->isHidden());
    EXPECT_EQ(head->nameLabel()->text(), "");
    EXPECT_EQ(head->phoneLabel()->text(), "");
    EXPECT_EQ(head->avatarImageView()->imageName(), "avatar_default.png");

    EventLog events({TNEvents::kEventLoginRequired});
    ASSERT_TRUE(ui::tap(head->loginButton()));
    // The header's login button asks for a login by posting the event and opens nothing itself.
    EXPECT_EQ(events.posted, QStringList{"kEventLoginRequired"});
}


TEST_F(MemberMenu, CountIsReadAgainOnEachReturnWhileLoggedIn)
{
    service.on(kStat, Reply::json(stats({{1, 3}})));
    LoggedIn member;
    open();
    ASSERT_TRUE(service.waitForRequests(1, kStat));
    TARN_WAIT_UNTIL(!msgRow()->numberLabel()->isHidden());
    // The first appearance makes exactly one request.
    EXPECT_EQ(service.count(kStat), 1) << "one request for the first appearance";

    // Messages arrive while another screen is on top; back on the menu the badge follows.
    service.on(kStat, Reply::json(stats({{1, 5}})));
    stage->push(new tk::ViewController);
    // Covering the menu with another screen asks for nothing.
    EXPECT_FALSE(menu->messageStatManager()->isLoading());
    // Coming back to the menu sends the second request, and the badge follows it to "5".
    stage->navigation->popViewController(true);
    ASSERT_TRUE(service.waitForRequests(2, kStat));
    TARN_WAIT_UNTIL(msgRow()->numberLabel()->text() == "5");

    // Logged out: no request on return.
    TNAPICurrentUserManager::instance()->clear();
    stage->push(new tk::ViewController);
    stage->navigation->popViewController(true);
    TARN_WAIT_UNTIL(stage->top() == menu);
    EXPECT_FALSE(menu->messageStatManager()->isLoading()) << "nothing is asked for nobody";
}
