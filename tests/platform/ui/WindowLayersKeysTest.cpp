// The keyboard and the window's layers beyond alerts: a screen presented over a field that keeps the focus.
#include <QKeyCombination>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

struct LayeredWindow
{
    tk::Window window;
    tk::NavigationController *nav = new tk::NavigationController(new tk::ViewController);
    tk::ViewController *screen = new tk::ViewController;
    tk::TextField *field = nullptr;
    LayeredWindow()
    {
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        screen->setTitle(QStringLiteral("运单查询"));
        nav->pushViewController(screen, false);
        field = new tk::TextField(screen->view());
        field->setObjectName(QStringLiteral("beneathField"));
        field->setGeometry(10, 80, 200, 30);
        field->show();
        tarn::test::settle();
    }
    QWindow *keyboard() { return window.windowHandle(); }
};

} // namespace

// A screen presented over the whole window (its see-through kind, the screen beneath still drawn) while the field
// beneath holds the focus: typed keys and a paste reach neither that field nor its screen, sent to the window's
// focus or at the field itself; Esc still goes back on the presented screen; a field of the presented screen types.
TEST(WindowLayersKeys, KeysForAFieldUnderAPresentedScreenReachNothing)
{
    LayeredWindow shown;
    ASSERT_TRUE(ui::type(shown.field, QStringLiteral("TN2026")));
    ASSERT_EQ(shown.window.focusWidget(), shown.field);

    auto *form = new tk::ViewController;
    form->setTitle(QStringLiteral("新建联系人"));
    auto *presented = new tk::NavigationController(form);
    presented->setModalPresentationStyle(tk::ViewController::PresentationStyle::OverFullScreen);
    ASSERT_TRUE(shown.nav->presentViewController(presented, false));
    auto *detail = new tk::ViewController;
    detail->setTitle(QStringLiteral("地址"));
    presented->pushViewController(detail, false);
    auto *own = new tk::TextField(detail->view());
    own->setGeometry(10, 80, 200, 30);
    own->show();
    tarn::test::settle();
    ASSERT_EQ(shown.window.focusWidget(), shown.field) << "nothing took the focus from the field beneath";

    for (QKeyCombination key : {QKeyCombination(Qt::Key_X), QKeyCombination(Qt::Key_Backspace),
                                Qt::ControlModifier | Qt::Key_V, QKeyCombination(Qt::Key_Delete)}) {
        ui::keyClick(shown.keyboard(), key.key(), key.keyboardModifiers());
        QTest::keyClick(shown.field, key.key(), key.keyboardModifiers());
    }
    tarn::test::settle();
    EXPECT_EQ(shown.field->text(), "TN2026");
    EXPECT_EQ(shown.nav->topViewController(), shown.screen);

    // Esc, wherever the focus is, goes back on the screen shown: the presented one.
    ui::keyClick(shown.keyboard(), Qt::Key_Escape);
    tarn::test::settle();
    EXPECT_EQ(presented->topViewController(), form);
    EXPECT_EQ(shown.nav->presentedViewController(), presented);
    EXPECT_EQ(shown.nav->topViewController(), shown.screen);

    // The presented screen's own field takes its keys.
    auto *formField = new tk::TextField(form->view());
    formField->setGeometry(10, 80, 200, 30);
    formField->show();
    ASSERT_TRUE(ui::type(formField, QStringLiteral("张三")));
    ui::keyClick(shown.keyboard(), Qt::Key_1);
    EXPECT_EQ(formField->text(), "张三1");
    EXPECT_EQ(shown.field->text(), "TN2026");
    shown.nav->dismissViewController(false);
    tarn::test::settle();
}

// A screen pushed on a stack while an alert lies over it (opened by something that came meanwhile) waits for the
// alert: it does not open beneath it, and opens on top once the alert has gone. A screen pushed on a stack
// presented above the alert opens at once.
TEST(WindowLayersKeys, AScreenPushedBeneathAnAlertOpensOnceTheAlertHasGone)
{
    LayeredWindow shown;
    const auto showAlert = [&shown] {
        auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("运单已送达"),
                                              tk::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
        EXPECT_TRUE(shown.screen->presentViewController(alert, false));
        tarn::test::settle();
    };
    showAlert();
    QPointer<tk::ViewController> detail = new tk::ViewController;
    detail->setTitle(QStringLiteral("运单详情"));
    shown.nav->pushViewController(detail, true);
    tarn::test::settle();
    EXPECT_EQ(shown.nav->topViewController(), shown.screen) << "nothing opens beneath the alert";
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->isViewLoaded() && detail->view()->isVisible());

    ui::keyClick(shown.keyboard(), Qt::Key_Escape);
    TARN_WAIT_UNTIL(shown.nav->topViewController() == detail.data());
    tarn::test::settle();
    EXPECT_TRUE(detail->view()->isVisible());
    EXPECT_FALSE(shown.window.hasModalLayer());

    // A stack presented over the alert is not beneath it.
    auto *form = new tk::ViewController;
    auto *presented = new tk::NavigationController(form);
    showAlert();
    auto *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->presentViewController(presented, false));
    tarn::test::settle();
    auto *address = new tk::ViewController;
    presented->pushViewController(address, false);
    EXPECT_EQ(presented->topViewController(), address);
    presented->dismissViewController(false);
    tarn::test::settle();

    ASSERT_TRUE(ui::visibleAlert());
    ui::keyClick(shown.keyboard(), Qt::Key_Escape);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr);
    EXPECT_EQ(shown.nav->topViewController(), detail.data());
}

// Return held down while an alert comes: its repeat chooses nothing on the alert, whether it comes flagged as a
// repeat or, as X11 sends it when its reader has not yet seen the repeated press, as a plain release and a press
// with the release's stamp; the same for a key that went down in another window. A press stamped after the
// release is a new press and chooses.
TEST(WindowLayersKeys, AHeldKeysRepeatChoosesNothingOnAnAlertThatCameMeanwhile)
{
    enum class Then { FlaggedRepeat, PressWithTheReleasesStamp, PressStampedLater };
    const struct
    {
        const char *name;
        bool downHere; // false: down before the window saw it; its first event here is a release
        Then then;
        bool chooses;
    } cases[] = {
        {"flagged repeat", true, Then::FlaggedRepeat, false},
        {"release and press with one stamp", true, Then::PressWithTheReleasesStamp, false},
        {"down in another window, release and press with one stamp", false, Then::PressWithTheReleasesStamp, false},
        {"down in another window, flagged repeat", false, Then::FlaggedRepeat, false},
        {"release, then a press stamped later", true, Then::PressStampedLater, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LayeredWindow shown;
        ASSERT_TRUE(ui::type(shown.field, QStringLiteral("TN2026")));
        QWindow *keyboard = shown.keyboard();
        if (c.downHere)
            ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Return);

        int chosen = 0;
        auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("您的运单已付款，等待装货"),
                                              tk::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
        alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [&chosen](auto *) { ++chosen; });
        ASSERT_TRUE(shown.screen->presentViewController(alert, false));
        tarn::test::settle();

        for (int i = 0; i < 3 && !chosen; ++i) {
            switch (c.then) {
            case Then::FlaggedRepeat:
                ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Return, {}, true);
                ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Return, {}, true);
                break;
            case Then::PressWithTheReleasesStamp: {
                const quint64 stamp = ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Return);
                ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Return, {}, false, stamp);
                break;
            }
            case Then::PressStampedLater:
                ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Return);
                ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Return);
                break;
            }
        }
        tarn::test::settle();
        EXPECT_EQ(chosen, c.chooses ? 1 : 0);
        EXPECT_EQ(ui::visibleAlert() != nullptr, !c.chooses);
        EXPECT_EQ(shown.field->text(), "TN2026");
    }
}

namespace {

// A modal layer of the window's own kind that is neither an alert nor a sheet.
struct PlainModalLayer : QWidget, tk::ModalLayer
{
    bool keyPressed(const QKeyEvent &) override { return true; }
};

} // namespace

// What waits for the modal layers (a push, a screen pushed beneath them) runs once the last one has gone, however
// each goes: taken off the window, or deleted without being taken off (its view gone with an alert never
// dismissed, or the layer itself); not while one stays. What waits with a context that went first never runs.
TEST(WindowLayersKeys, WhatWaitsForTheModalLayersRunsOnceTheLastHasGoneHoweverItGoes)
{
    enum class Goes { TakenOff, Deleted, AlertDeletedUndismissed };
    const struct
    {
        const char *name;
        QList<Goes> layers; // laid in this order, then gone in this order
    } cases[] = {
        {"one taken off", {Goes::TakenOff}},
        {"one deleted without being taken off", {Goes::Deleted}},
        {"an alert deleted while up, never dismissed", {Goes::AlertDeletedUndismissed}},
        {"one taken off, then the other deleted", {Goes::TakenOff, Goes::Deleted}},
        {"one deleted, then the other taken off", {Goes::Deleted, Goes::TakenOff}},
        {"an alert deleted, then a layer deleted", {Goes::AlertDeletedUndismissed, Goes::Deleted}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LayeredWindow shown;
        QList<QPointer<QWidget>> views;
        QList<QPointer<tk::AlertController>> alerts;
        for (Goes goes : c.layers) {
            if (goes == Goes::AlertDeletedUndismissed) {
                auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("运单已送达"),
                                                      tk::AlertController::Style::Alert);
                alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
                ASSERT_TRUE(shown.screen->presentViewController(alert, false));
                alerts.append(alert);
                views.append(alert->view());
            } else {
                auto *layer = new PlainModalLayer;
                shown.window.addLayer(layer);
                alerts.append(nullptr);
                views.append(layer);
            }
        }
        tarn::test::settle();
        ASSERT_TRUE(shown.window.hasModalLayer());

        QStringList ran;
        auto gone = std::make_unique<QObject>();
        shown.window.whenNoModalLayer(gone.get(), [&ran] { ran << "its context gone"; });
        shown.window.whenNoModalLayer(&shown.window, [&ran] { ran << "push"; });
        gone.reset();
        for (qsizetype i = 0; i < c.layers.size(); ++i) {
            tarn::test::settle();
            EXPECT_TRUE(ran.isEmpty()) << "ran while a modal layer is up: " << ran.join(',').toStdString();
            switch (c.layers[i]) {
            case Goes::TakenOff:
                shown.window.removeLayer(views[i]);
                delete views[i].data();
                break;
            case Goes::Deleted:
                delete views[i].data();
                break;
            case Goes::AlertDeletedUndismissed:
                delete alerts[i].data();
                ASSERT_FALSE(views[i]) << "the alert's view goes with it";
                break;
            }
        }
        EXPECT_FALSE(shown.window.hasModalLayer());
        TARN_WAIT_UNTIL(!ran.isEmpty());
        tarn::test::settle();
        EXPECT_EQ(ran, QStringList{"push"});
    }
}

// The program's alert of an address it cannot open, said while another alert is up, waits for it: the alert up
// keeps the top and the keys (Esc is its 关闭, not the new one's), then the new one shows and closes on its own.
TEST(WindowLayersKeys, TheAlertOfAnAddressItCannotOpenWaitsForTheAlertUp)
{
    LayeredWindow shown;
    QStringList ran;
    auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("运单已送达"),
                                          tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel, [&ran](auto *) { ran << "关闭"; });
    ASSERT_TRUE(shown.screen->presentViewController(alert, false));
    tarn::test::settle();

    tk::Window::showUnopened(QStringLiteral("400-820-1234"), true);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), alert) << "nothing over the alert up";
    EXPECT_EQ(shown.window.layers().size(), 1);

    ui::keyClick(shown.keyboard(), Qt::Key_Escape);
    EXPECT_EQ(ran, QStringList{"关闭"});
    TARN_WAIT_UNTIL(ui::visibleAlert() && ui::visibleAlert()->objectName() == "unopenedAlert");
    EXPECT_TRUE(ui::visibleAlert()->message().contains("400-820-1234"));
    ui::keyClick(shown.keyboard(), Qt::Key_Escape);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr);
    EXPECT_EQ(ran, QStringList{"关闭"});
    EXPECT_EQ(shown.nav->topViewController(), shown.screen);
}
