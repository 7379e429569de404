// Message settings against the fake service: the switches from "messageConfig/get.do", the answer kept for 300 s
// (a second opening asks nobody) until a save drops it, the save body with and without "id", "保存成功" or
// "保存失败", a failed load leaving no message, and "保存" before anything was loaded sending nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "MemberTestSupport.h"
#include "member/TNSettingOrderMsgCell.h"
#include "member/TNSettingPromotionMsgCell.h"
#include "member/TNSettingSubmitCell.h"
#include "member/TNSettingSystemMsgCell.h"
#include "member/TNSettingViewController.h"
#include "net/AIFCache.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "net/AIFApiProxy.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using namespace membertest;

namespace {

// Both paths key the fake service's handlers and its per-path request counts, which the tests
// compare against exact numbers.
const QString kGet = QStringLiteral("messageConfig/get.do");
const QString kSettingSave = QStringLiteral("messageConfig/save.do");

// Builds both the body the fake service returns for a load and the body a save is expected to
// send, so one call describes both sides of the exchange.
QVariantMap config(bool order, bool system, bool promotion, const QString &id = QStringLiteral("MC1"))
{
    QVariantMap c{{"orderMsgAlert", order}, {"systemMsgAlert", system}, {"promotionMsgAlert", promotion}};
    // An empty id leaves the key out rather than storing an empty string, because the map
    // comparisons are exact: config(false, true, false, QString()) gives three keys, not four.
    if (!id.isEmpty())
        c.insert("id", id);
    return c;
}

// Each test gets its own fake service with TARN_API_BASE_URL pointed at it, and a fixed clock.
class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // With the clock fixed, the 300 s cache window moves only by the explicit advances in the
        // cache test and never by wall time.
        fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The shared cache outlives a test, so it is cleaned here; an answer cached by one test
        // would otherwise reach the next without a request and upset its counts.
        AIFCache::sharedInstance()->clean();
        fd::Clock::resetForTesting();
        // Leftover messages and open connections are cleared so that shown() and the request
        // counts start empty in the next test.
        clearMessages();
        closeConnections();
    }
    // Opens the screen and waits for its load to end.
    TNSettingViewController *open()
    {
        screen = new TNSettingViewController;
        stage.push(screen);
        // The wait only watches the manager's loading flag; settle then runs the queued UI
        // updates, so switches read right after open() already hold the loaded values.
        EXPECT_TRUE(tarn::test::waitUntil([&] { return !screen->settingGetManager()->isLoading(); }));
        tarn::test::settle();
        return screen;
    }
    // The accessors look the cell up by class on each call, so they follow screen to whichever
    // controller was opened last.
    tk::Switch *systemSwitch() { return screen->cellForClass<TNSettingSystemMsgCell>()->enableSwitch(); }
    tk::Switch *orderSwitch() { return screen->cellForClass<TNSettingOrderMsgCell>()->enableSwitch(); }
    tk::Switch *promotionSwitch() { return screen->cellForClass<TNSettingPromotionMsgCell>()->enableSwitch(); }
    bool tapSave() { return ui::tap(screen->cellForClass<TNSettingSubmitCell>()->submitButton()); }

    FakeService service;
    Stage stage;
    // QPointer turns null once the controller is deleted, which the leaving test waits on.
    QPointer<TNSettingViewController> screen;
};

} // namespace

TEST_F(Settings, SwitchesTakeTheLoadedFlagsAndTheSaveSendsThemWithTheId)
{
    // The load is answered once the test has seen it under way.
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    // The handler waits on the shared future before replying, so the screen stays loading until
    // set_value; the by-value capture keeps the shared state alive inside the handler.
    service.on(kGet, [answered, reply = Reply::ok(config(true, false, true))](const tarn::test::RecordedRequest &) {
        answered.wait_for(std::chrono::seconds(60)); // the ceiling only ends a hung test
        return reply;
    });
    service.on(kSettingSave, Reply::ok());
    screen = new TNSettingViewController;
    stage.push(screen);
    // While the reply is held, the loading message is up and the switches are still off, whatever
    // the answer will say.
    EXPECT_EQ(shown(), "加载中...");
    EXPECT_FALSE(systemSwitch()->isOn());
    answer.set_value();
    TARN_WAIT_UNTIL(!screen->settingGetManager()->isLoading());
    // Once loaded, the message is gone and the switches match config(true, false, true): order on,
    // system off, promotion on.
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(screen->title(), "设置");
    EXPECT_TRUE(orderSwitch()->isOn());
    EXPECT_FALSE(systemSwitch()->isOn());
    EXPECT_TRUE(promotionSwitch()->isOn());
    EXPECT_EQ(screen->cellForClass<TNSettingSystemMsgCell>()->titleLabel()->text(), "系统消息提醒");
    EXPECT_EQ(screen->cellForClass<TNSettingOrderMsgCell>()->titleLabel()->text(), "运单消息提醒");
    EXPECT_EQ(screen->cellForClass<TNSettingPromotionMsgCell>()->titleLabel()->text(), "优惠消息提醒");
    ui::saveShot(&stage.window, "member_settings");

    // Tapping the switch only changes it on screen; the count right after shows that nothing is
    // sent before 保存.
    ASSERT_TRUE(ui::tap(systemSwitch()));
    EXPECT_TRUE(systemSwitch()->isOn());
    EXPECT_EQ(service.count(kSettingSave), 0) << "a switch alone changes nothing";
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kSettingSave));
    const tarn::test::RecordedRequest request = service.last(kSettingSave);
    // Expected body: the loaded flags with system now true, plus the loaded id MC1, which is
    // config(true, true, true).
    EXPECT_EQ(request.json.toMap(), config(true, true, true));
    // The type is checked apart from the map equality above, so the flag must travel as a JSON
    // boolean.
    EXPECT_TRUE(request.json.toMap().value("orderMsgAlert").typeId() == QMetaType::Bool);
    TARN_WAIT_UNTIL(shown() == "保存成功");
    EXPECT_TRUE(showsSuccess());
    // After 保存成功 the screen leaves by itself, so the root ends on top.
    TARN_WAIT_UNTIL(stage.top() == stage.root);
}

TEST_F(Settings, AnAnswerWithoutIdIsSentBackWithoutOne)
{
    // The loaded answer has no id, and since no switch is tapped, the save body must be the same
    // three flags without an id.
    service.on(kGet, Reply::ok(config(false, true, false, QString())));
    service.on(kSettingSave, Reply::ok());
    open();
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kSettingSave));
    EXPECT_EQ(service.last(kSettingSave).json.toMap(), config(false, true, false, QString()));
}

TEST_F(Settings, ASecondOpeningWithin300sIsServedFromTheCacheUntilASaveDropsIt)
{
    service.on(kGet, Reply::ok(config(true, true, false)));
    service.on(kSettingSave, Reply::ok());
    open();
    // Popping lets the first screen go; 299 s later is still inside the 300 s window, so the
    // second open must not send a request.
    stage.navigation->popToRootViewController(false);
    fd::Clock::advanceForTesting(299 * 1000);
    open();
    EXPECT_EQ(service.count(kGet), 1);
    EXPECT_TRUE(orderSwitch()->isOn()) << "the cached answer fills the switches";
    EXPECT_TRUE(systemSwitch()->isOn());

    // A successful save drops the cached answer, so the next open asks the service again and the
    // count goes from 1 to 2.
    ASSERT_TRUE(tapSave());
    TARN_WAIT_UNTIL(stage.top() == stage.root);
    open();
    EXPECT_EQ(service.count(kGet), 2) << "the save dropped the cached settings";

    stage.navigation->popToRootViewController(false);
    // 301 s after the second real load is past the window, so the third open asks again and the
    // count reaches 3.
    fd::Clock::advanceForTesting(301 * 1000);
    open();
    EXPECT_EQ(service.count(kGet), 3) << "an answer older than 300 s is not used";
}

TEST_F(Settings, RefusedSaveShowsSaveFailedAndKeepsTheScreenAndSwitches)
{
    service.on(kGet, Reply::ok(config(false, false, false)));
    open();
    ASSERT_TRUE(ui::tap(promotionSwitch()));
    // waitForRequests takes the total for the path, so the expected total grows by one for each
    // reply tried.
    int n = 0;
    // A refusing envelope and a plain 500 must end alike: 保存失败, the screen still on top and the
    // tapped promotion switch still on.
    for (const Reply &reply : {Reply::envelope("QZ10001", "设置不存在"), Reply::text("down", 500)}) {
        service.on(kSettingSave, reply);
        // Clearing before each tap keeps the previous 保存失败 from satisfying the wait in the next
        // round.
        clearMessages();
        ASSERT_TRUE(tapSave());
        ASSERT_TRUE(service.waitForRequests(++n, kSettingSave));
        TARN_WAIT_UNTIL(shown() == "保存失败");
        EXPECT_TRUE(showsError());
        EXPECT_EQ(stage.top(), screen.data());
        EXPECT_TRUE(promotionSwitch()->isOn());
    }
}

TEST_F(Settings, AFailedLoadLeavesNoMessageAndSaveThenSendsNothing)
{
    // One round per failing load: an error envelope, then a 500.
    for (const Reply &reply : {Reply::envelope("QZ99999", "请先登录"), Reply::text("down", 500)}) {
        service.on(kGet, reply);
        open();
        // A failed load shows no message at all and leaves the switches off.
        EXPECT_EQ(shown(), "");
        EXPECT_FALSE(orderSwitch()->isOn());
        EXPECT_FALSE(systemSwitch()->isOn());
        ASSERT_TRUE(tapSave());
        // With nothing loaded, 保存失败 is already shown right after the tap, without any request.
        EXPECT_EQ(shown(), "保存失败");
        stage.navigation->popToRootViewController(false);
        clearMessages();
    }
    // settle lets any late work run before checking that the proxy holds nothing and that no save
    // went out in either round.
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(kSettingSave), 0);
}

TEST_F(Settings, SaveWhileTheLoadIsStillRunningSendsNothing)
{
    // The load is held until the save has been tapped: a fixed delay may pass before the tap on a busy machine.
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    service.on(kGet, [answered, reply = Reply::ok(config(true, true, true))](const tarn::test::RecordedRequest &) {
        answered.wait_for(std::chrono::seconds(60)); // the ceiling only ends a hung test
        return reply;
    });
    screen = new TNSettingViewController;
    stage.push(screen);
    // This confirms the load is really held, so the tap below lands during it.
    ASSERT_TRUE(screen->settingGetManager()->isLoading());
    const bool tapped = tapSave();
    // The tap and its message are read before the load is released, so the result cannot come from
    // a finished load.
    const QString shownAfterTap = shown();
    answer.set_value();
    // The tap is asserted only after set_value, so a failed tap cannot leave the handler blocked
    // until its ceiling.
    ASSERT_TRUE(tapped);
    EXPECT_EQ(shownAfterTap, "保存失败");
    TARN_WAIT_UNTIL(!screen->settingGetManager()->isLoading());
    EXPECT_EQ(service.count(kSettingSave), 0);
    // The late answer still fills the switches; the refused save left the screen's state alone.
    EXPECT_TRUE(orderSwitch()->isOn());
}

TEST_F(Settings, LeavingBeforeTheLoadAnswersTakesItsLoadingMessageAlong)
{
    // The load is answered only once the test has left the screen.
    std::promise<void> answerLoad;
    const std::shared_future<void> left = answerLoad.get_future().share();
    service.on(kGet, [left, reply = Reply::ok(config(true, true, false))](const tarn::test::RecordedRequest &) {
        left.wait_for(std::chrono::seconds(60)); // the ceiling only ends a hung test
        return reply;
    });
    // The guard's destructor releases the held load whenever the body ends, even after a failed
    // ASSERT; answerLoad is declared first, so it outlives the reference held by the guard.
    struct Answer
    {
        std::promise<void> &promise;
        ~Answer() { promise.set_value(); }
    } answer{answerLoad};
    screen = new TNSettingViewController;
    stage.push(screen);
    // Waiting until the request reaches the service makes sure the loading message is up before it
    // is checked.
    ASSERT_TRUE(service.waitForRequests(1, kGet));
    EXPECT_EQ(shown(), "加载中...");
    stage.navigation->popViewController(true);
    TARN_WAIT_UNTIL(screen.isNull());
    // After leaving, no loading message remains and the proxy holds no pending request, even
    // though the service is still holding its answer.
    EXPECT_EQ(shown(), "") << "no spinner left over the screen beneath";
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}
