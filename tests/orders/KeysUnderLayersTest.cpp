// The keyboard inside the started program while something lies over a screen, against the fake service: the push
// alert over the waybill search with a keyword typed, and each vendor's payment sheet over the pay screen. No key
// reaches the screen beneath; the sheet's keys are its choices; then the keys are the screen's again.
#include <QKeyCombination>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "orders/TNOrderDetailViewController.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderSearchHistoryManager.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::Reply;

namespace {

class KeysUnderLayers : public waybilltest::StartedProgram
{
protected:
    void beforeLaunch() override
    {
        TNOrderSearchHistoryManager::instance()->clearHistory();
        waybilltest::answerPayRequests(service);
    }
    void TearDown() override
    {
        TNOrderSearchHistoryManager::instance()->clearHistory();
        waybilltest::StartedProgram::TearDown();
    }
    tk::NavigationController *nav() { return waybilltest::tab(delegate, 1); }
    // The pay screen of an order pushed, the vendor of `row` chosen and its sheet up.
    QPointer<sdk::PaymentSheet> openSheet(TNOrderPaymentViewController *screen, const char *row)
    {
        screen->setOrderInfo(waybilltest::order(waybilltest::orderJson("TN2015101500007", 128)));
        push(screen);
        EXPECT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(row), 0)));
        tarn::test::settle();
        EXPECT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        EXPECT_TRUE(tarn::test::waitUntil([] { return sdk::PaymentSheet::current() != nullptr; }));
        tarn::test::settle();
        return sdk::PaymentSheet::current();
    }
    // A push about another order, as the service sends one while the program is active.
    static void pushArrives(const QString &orderNo)
    {
        tk::Application::shared()->receiveRemoteNotification(
            {{"orderNo", orderNo}, {"aps", QVariantMap{{"alert", "您的运单" + orderNo + "已付款，等待装货"}}}});
    }
    template <typename Screen>
    Screen *push(Screen *screen)
    {
        screen->setHidesBottomBarWhenPushed(true);
        nav()->pushViewController(screen, true);
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->isVisible(); }));
        tarn::test::settle();
        return screen;
    }
    // Each key as the keyboard sends it (to the window's focus), then sent at `beneath` itself while it lives (a
    // key that went back would delete it).
    void press(const QList<QKeyCombination> &keys, QWidget *beneath)
    {
        const QPointer<QWidget> target(beneath);
        for (QKeyCombination key : keys)
            ui::keyClick(keyboard, key.key(), key.keyboardModifiers());
        for (QKeyCombination key : keys)
            if (target)
                QTest::keyClick(target, key.key(), key.keyboardModifiers());
        tarn::test::settle();
    }
};

const QList<QKeyCombination> kKeysThatDoNothing{
    Qt::Key_X, Qt::Key_8, Qt::Key_0, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,
    Qt::ShiftModifier | Qt::Key_Backtab, Qt::AltModifier | Qt::Key_Left};

} // namespace

// The push alert (关闭 / 查看) comes over the waybill search while its bar holds "TN2026" and the keyboard: letters,
// Backspace, Tab and Alt+Left change nothing beneath; Esc closes it; the bar has the keys again.
TEST_F(KeysUnderLayers, ThePushAlertOverTheWaybillSearchKeepsTheKeywordAsTyped)
{
    auto *screen = push(new TNOrderSearchViewController);
    tk::TextField *field = screen->searchController()->searchBar()->textField();
    ASSERT_TRUE(ui::type(field, QStringLiteral("TN2026")));
    ASSERT_EQ(window->focusWidget(), field);

    tk::Application::shared()->receiveRemoteNotification(
        {{"orderNo", "TN20261213000001"}, {"aps", QVariantMap{{"alert", "您的运单TN20261213000001已付款，等待装货"}}}});
    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    tarn::test::settle();
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert->actionWithTitle(QStringLiteral("查看")), nullptr);
    press(kKeysThatDoNothing, field);
    ASSERT_EQ(nav()->topViewController(), screen) << "the search stays";
    EXPECT_EQ(field->text(), "TN2026");
    EXPECT_EQ(ui::visibleAlert(), alert);
    ui::saveShot(window, "push_alert_over_search_after_keys");

    ui::keyClick(keyboard, Qt::Key_Escape);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr);
    EXPECT_EQ(nav()->topViewController(), screen);
    EXPECT_EQ(window->focusWidget(), field);
    ui::keyClick(keyboard, Qt::Key_9);
    EXPECT_EQ(field->text(), "TN20269");
    EXPECT_TRUE(screen->isSearching());
}

// Each vendor's sheet over the pay screen: letters, Backspace, Tab and Alt+Left leave the sheet up and the pay
// screen beneath; Esc is 取消支付, as a tap on that button is; Return and Space are 确认支付. Once the sheet has
// gone the focus is where it was, and Alt+Left takes the pay screen back again.
TEST_F(KeysUnderLayers, EachPaymentSheetTakesTheKeysOverThePayScreen)
{
    struct Channel
    {
        const char *row;
        const char *path;
    };
    const Channel channels[] = {{"TNOrderPaymentAlipayCell", "alipay"},
                                {"TNOrderPaymentWeixinCell", "wxpay"},
                                {"TNOrderPaymentWebBankCell", "unionpay"}};
    struct Ending
    {
        const char *name;
        std::function<void(QWindow *, sdk::PaymentSheet *)> end;
        const char *told;
    };
    const Ending endings[] = {
        {"a tap on 取消支付",
         [](QWindow *, sdk::PaymentSheet *sheet) { ui::tap(sheet->findChild<QPushButton *>("paymentSheetCancel")); },
         "cancel"},
        {"Esc", [](QWindow *keys, sdk::PaymentSheet *) { ui::keyClick(keys, Qt::Key_Escape); }, "cancel"},
        {"Return", [](QWindow *keys, sdk::PaymentSheet *) { ui::keyClick(keys, Qt::Key_Return); }, "success"},
        {"Space", [](QWindow *keys, sdk::PaymentSheet *) { ui::keyClick(keys, Qt::Key_Space); }, "success"},
    };
    for (const Channel &channel : channels) {
        for (const Ending &ending : endings) {
            SCOPED_TRACE(std::string(channel.path) + ", " + ending.name);
            waybilltest::PaymentTold told;
            waybilltest::PaymentEvents events;
            auto *screen = new TNOrderPaymentViewController;
            screen->setOrderInfo(waybilltest::order(waybilltest::orderJson("TN2015101500007", 128)));
            screen->setPaymentDelegate(&told);
            push(screen);
            ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(channel.row), 0)));
            tarn::test::settle();
            const QPointer<QWidget> focusBefore = window->focusWidget();
            const int notified = service.count(QString(channel.path) + "/notify.do");
            ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
            TARN_WAIT_UNTIL(sdk::PaymentSheet::current() != nullptr);
            QPointer<sdk::PaymentSheet> sheet = sdk::PaymentSheet::current();
            tarn::test::settle();

            press(kKeysThatDoNothing, screen->tableView());
            ASSERT_EQ(nav()->topViewController(), screen) << "the pay screen stays";
            EXPECT_TRUE(screen->isVisible());
            ASSERT_TRUE(sheet);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_TRUE(told.calls.isEmpty());
            if (QByteArray(ending.name) == "Esc")
                ui::saveShot(window, QStringLiteral("payment_sheet_%1_after_keys").arg(channel.path));

            ending.end(keyboard, sheet);
            TARN_WAIT_UNTIL(!events.posted.isEmpty());
            EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
            EXPECT_EQ(told.calls, QStringList{ending.told});
            EXPECT_EQ(events.posted.first().name, QString(ending.told) == "success" ? TNEvents::kEventPaymentSuccess
                                                                                      : TNEvents::kEventPaymentCancel);
            EXPECT_EQ(service.count(QString(channel.path) + "/notify.do"),
                      notified + (QString(ending.told) == "success" ? 1 : 0));
            EXPECT_EQ(nav()->topViewController(), screen) << "the pay screen stays";
            EXPECT_EQ(window->focusWidget(), focusBefore.data()) << "the focus is where it was";
            // The keys are the pay screen's again.
            ui::keyClick(keyboard, Qt::Key_Left, Qt::AltModifier);
            TARN_WAIT_UNTIL(nav()->topViewController() != screen);
            tarn::test::settle();
        }
    }
}

// A push that comes while a payment sheet is up waits for it: no alert over the sheet, the sheet keeps its keys
// (Esc is still 取消支付); once the sheet has gone the push shows, and its 查看 (Return) opens the pushed order's
// detail on top of everything, with no sheet or alert left over it.
TEST_F(KeysUnderLayers, APushOverASheetShowsOnceTheSheetHasGoneAndItsOrderOpensOnTop)
{
    service.on("order/get.do", Reply::ok(waybilltest::orderJson("TN20261213000001", 512)));
    waybilltest::PaymentTold told;
    auto *screen = new TNOrderPaymentViewController;
    screen->setPaymentDelegate(&told);
    QPointer<sdk::PaymentSheet> sheet = openSheet(screen, "TNOrderPaymentAlipayCell");
    ASSERT_TRUE(sheet);

    pushArrives(QStringLiteral("TN20261213000001"));
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr) << "no alert over the sheet";
    ASSERT_TRUE(sheet && sheet->isVisible());
    ui::saveShot(window, "push_waits_for_the_sheet");
    ui::keyClick(keyboard, Qt::Key_Escape);
    TARN_WAIT_UNTIL(!sheet);
    EXPECT_EQ(told.calls, QStringList{"cancel"});

    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert->actionWithTitle(QStringLiteral("查看")), nullptr);
    EXPECT_TRUE(alert->message().contains("TN20261213000001"));
    ui::keyClick(keyboard, Qt::Key_Return);
    TARN_WAIT_UNTIL(qobject_cast<TNOrderDetailViewController *>(nav()->topViewController()) != nullptr);
    tarn::test::settle();
    EXPECT_EQ(service.last("order/get.do").form.value("orderNo").toString(), "TN20261213000001");
    EXPECT_FALSE(window->hasModalLayer()) << "nothing stays over the order";
    EXPECT_TRUE(window->layers().isEmpty());
    EXPECT_TRUE(nav()->topViewController()->view()->isVisible());
}

// Space held down on the WeChat sheet: its first press pays; the push the payment brings shows, and the held key's
// repeats (flagged, or plain with the stamp of the release before them) and its release choose nothing on it (not
// 查看); a fresh press then does.
TEST_F(KeysUnderLayers, SpaceHeldOnTheSheetUntilThePushComesChoosesNothingOnThePush)
{
    service.on("order/get.do", Reply::ok(waybilltest::orderJson("TN2015101500007", 512)));
    waybilltest::PaymentTold told;
    auto *screen = new TNOrderPaymentViewController;
    screen->setPaymentDelegate(&told);
    QPointer<sdk::PaymentSheet> sheet = openSheet(screen, "TNOrderPaymentWeixinCell");
    ASSERT_TRUE(sheet);

    ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false);
    TARN_WAIT_UNTIL(!sheet);
    TARN_WAIT_UNTIL(told.calls == QStringList{"success"});
    pushArrives(QStringLiteral("TN2015101500007"));
    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    tk::AlertController *alert = ui::visibleAlert();
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0) {
            ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
            ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
        } else {
            // As X11 sends a repeat when its reader has not yet seen the repeated press: unflagged, one stamp.
            const quint64 stamp = ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Space);
            ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false, stamp);
        }
    }
    ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, false);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), alert) << "the push alert stays";
    EXPECT_EQ(nav()->topViewController(), screen) << "查看 was not chosen";
    EXPECT_EQ(service.count("order/get.do"), 0);

    ui::keyClick(keyboard, Qt::Key_Space);
    TARN_WAIT_UNTIL(qobject_cast<TNOrderDetailViewController *>(nav()->topViewController()) != nullptr);
}
