/*
 * Tests the shared message overlay through its static calls. Each show call reuses the single
 * instance from shared(), replacing its kind and text, and dismiss hides it. Info messages let
 * taps through and stay until replaced or dismissed, while status messages catch taps. Error and
 * success messages hide themselves once the test clock, frozen and stepped by hand, reaches half a
 * second plus 0.06 s per character, never less than the configured minimum. The Screen fixture
 * hosts the overlay in a plain window, and shownAbove reads the parent's child order to check that
 * only a modal alert or sheet ever lies over the box.
 */
#include "platform/foundation/Clock.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "support/TestSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using tk::MessageOverlay;

namespace {
// A 375 by 667 window holding one button that counts its clicks, with the overlay hosted in it for
// as long as the fixture lives.
struct Screen
{
    QWidget window;
    QPushButton *button;
    int taps = 0;
    Screen()
    {
        window.resize(375, 667);
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton("tap", &window);
        button->setObjectName("beneath");
        layout->addWidget(button);
        // The lambda captures this, so the fixture must stay where it was built; it is only ever a
        // local in each test.
        QObject::connect(button, &QPushButton::clicked, [this] { ++taps; });
        window.show();
        // Points the overlay at this window so the show calls below place it here and not in some
        // other top-level widget.
        MessageOverlay::setHostWindow(&window);
    }
    // Clears the host in the destructor body, while the window member still exists, so later tests
    // never find the overlay aimed at a destroyed window.
    ~Screen() { MessageOverlay::setHostWindow(nullptr); }
    // A tap at the button's centre, delivered to whatever widget is on top there.
    void tapThroughWindow()
    {
        // childAt picks the topmost child under the button's centre, so the click lands on the
        // overlay whenever it is in the way, as a real tap would, and not straight on the button.
        const QPoint p = button->mapTo(&window, button->rect().center());
        QWidget *target = window.childAt(p);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, p));
    }
};
} // namespace

TEST(MessageOverlayTest, InfoLetsTouchesThroughAndStaysUntilReplacedOrDismissed)
{
    // Set before showing so the style() check below sees it on the new message.
    MessageOverlay::setDefaultStyle(MessageOverlay::Style::Dark);
    MessageOverlay::setMinimumDismissTimeInterval(2.0);
    Screen screen;
    MessageOverlay::showInfo("加载中...");
    auto *overlay = MessageOverlay::shared();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->kind(), MessageOverlay::Kind::Info);
    EXPECT_EQ(overlay->text(), "加载中...");
    EXPECT_EQ(overlay->style(), MessageOverlay::Style::Dark);
    EXPECT_FALSE(overlay->catchesTouches());
    // -1 means no self-hide countdown is running, which is how an info message behaves.
    EXPECT_EQ(overlay->remainingMs(), -1);

    // The info box covers the button's spot but does not catch touches, so the click still reaches
    // the button and taps becomes 1.
    screen.tapThroughWindow();
    EXPECT_EQ(screen.taps, 1);

    // After pending events are processed the message is still up, because an info message starts
    // no timer.
    tarn::test::settle();
    EXPECT_TRUE(overlay->isShowing()); // no self-hiding

    // Replacing the message keeps the same overlay object, so the pointer taken earlier sees the
    // new kind and text.
    MessageOverlay::showSuccess("保存成功");
    EXPECT_EQ(overlay->kind(), MessageOverlay::Kind::Success);
    EXPECT_EQ(overlay->text(), "保存成功");
    MessageOverlay::dismiss();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(overlay->isVisible());
    // Dismissing also clears the text, not just the visibility.
    EXPECT_TRUE(overlay->text().isEmpty());
}

// A status message is of the Info kind, yet unlike showInfo it blocks taps; switching to showInfo
// lets the next tap reach the button again.
TEST(MessageOverlayTest, StatusCatchesTouches)
{
    Screen screen;
    MessageOverlay::showStatus("请稍候");
    EXPECT_TRUE(MessageOverlay::shared()->catchesTouches());
    screen.tapThroughWindow();
    EXPECT_EQ(screen.taps, 0);
    MessageOverlay::showInfo("x");
    screen.tapThroughWindow();
    EXPECT_EQ(screen.taps, 1);
    MessageOverlay::dismiss();
}

// Duration is 500 ms plus 60 ms per character, raised to the 2 s minimum: 25 characters give 500 +
// 1500 = 2000, 26 give 2060, and 40 give 500 + 2400 = 2900. The same character is repeated to
// build each length.
TEST(MessageOverlayTest, DisplayTimeFollowsTextLengthWithMinimum)
{
    MessageOverlay::setMinimumDismissTimeInterval(2.0);
    const struct
    {
        int length;
        int ms;
    } cases[] = {{0, 2000}, {10, 2000}, {25, 2000}, {26, 2060}, {40, 2900}};
    for (const auto &c : cases)
        EXPECT_EQ(MessageOverlay::displayDurationMs(QString(c.length, QChar(0x932F))), c.ms) << c.length;
}

TEST(MessageOverlayTest, ErrorHidesByItselfAfterItsTime)
{
    MessageOverlay::setMinimumDismissTimeInterval(0.2);
    // With the clock frozen, remainingMs and the self-hide are driven only by advanceForTesting
    // and not by real time.
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // the overlay's time follows the clock
    Screen screen;
    MessageOverlay::showError("网络未连接");
    auto *overlay = MessageOverlay::shared();
    EXPECT_EQ(overlay->kind(), MessageOverlay::Kind::Error);
    // Five characters give 500 + 300 = 800 ms, which is above the 0.2 s minimum, so the minimum
    // does not apply.
    EXPECT_EQ(overlay->remainingMs(), 800); // 0.5 + 0.06 * 5 = 0.8 s
    fd::Clock::advanceForTesting(400);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->remainingMs(), 400);
    // A new message starts its own time.
    MessageOverlay::showError("保存失败");
    // The replacing error restarts the countdown at 740 ms, so the 400 ms already spent on the
    // first message does not count: after 500 + 199 = 699 ms it is still up, and at 740 ms it
    // hides.
    fd::Clock::advanceForTesting(500);
    EXPECT_TRUE(overlay->isShowing());
    fd::Clock::advanceForTesting(199); // its own 0.5 + 0.06 * 4 = 0.74 s
    EXPECT_TRUE(overlay->isShowing());
    fd::Clock::advanceForTesting(41);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(overlay->isVisible());
    // Once the overlay has hidden itself it reports no countdown again.
    EXPECT_EQ(overlay->remainingMs(), -1);
    // Restores the real clock so later tests are not frozen.
    fd::Clock::resetForTesting();
}

// With no host set, the overlay attaches to the shown ordinary window, skipping the popup that was
// shown after it, and fills that window's whole rect.
TEST(MessageOverlayTest, WithoutAGivenHostItCoversTheShownWindowNotAPopup)
{
    MessageOverlay::setHostWindow(nullptr);
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(50, 50);
    QWidget window;
    window.resize(375, 667);
    window.show();
    popup.show();
    MessageOverlay::showError("请输入手机号码");
    auto *overlay = MessageOverlay::shared();
    EXPECT_EQ(overlay->parentWidget(), &window);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), window.rect());
    MessageOverlay::dismiss();
    EXPECT_FALSE(overlay->isVisible());
}

TEST(MessageOverlayTest, SuccessStaysItsTimeThenHides)
{
    // A minimum of 0.3 s is below the 740 ms that four characters need, so the text-length time
    // decides.
    MessageOverlay::setMinimumDismissTimeInterval(0.3);
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0)));
    Screen screen;
    MessageOverlay::showSuccess("保存成功");
    auto *overlay = MessageOverlay::shared();
    EXPECT_EQ(overlay->kind(), MessageOverlay::Kind::Success);
    EXPECT_FALSE(overlay->catchesTouches());
    EXPECT_EQ(overlay->remainingMs(), 740); // 0.5 + 0.06 * 4 = 0.74 s, above the minimum
    // The box hides exactly when elapsed time reaches the duration: at 739 ms it is still up, and
    // one more millisecond hides it.
    fd::Clock::advanceForTesting(739);
    EXPECT_TRUE(overlay->isShowing());
    fd::Clock::advanceForTesting(1);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(overlay->isVisible());
    fd::Clock::resetForTesting();
}

namespace {
// The widgets laid over `overlay` in its window (after it in the stacking order) that can be seen.
QStringList shownAbove(MessageOverlay *overlay)
{
    QStringList above;
    const QObjectList siblings = overlay->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(overlay) + 1; i < siblings.size(); ++i)
        if (auto *w = qobject_cast<QWidget *>(siblings.at(i)); w && w->isVisible())
            above << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return above;
}
} // namespace

// A screen presented after the message must not end up over the box; an empty shownAbove list
// means the box is still topmost.
TEST(MessageOverlayTest, StaysAboveAScreenPresentedAfterIt)
{
    MessageOverlay::setMinimumDismissTimeInterval(2.0);
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0)));
    tk::Window window;
    auto *root = new tk::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    MessageOverlay::setHostWindow(&window);
    tarn::test::settle();

    // "修改成功", then the login screen over everything.
    MessageOverlay::showSuccess("修改成功");
    auto *login = new tk::ViewController;
    login->view()->setObjectName("login");
    ASSERT_TRUE(root->presentViewController(login, false));
    tarn::test::settle();
    auto *overlay = MessageOverlay::shared();
    EXPECT_TRUE(overlay->isVisible());
    // An empty list means no visible sibling follows the overlay in the window.
    EXPECT_EQ(shownAbove(overlay), QStringList()) << "the message is seen over the new screen";

    // Tears down in order: unpresent, dismiss, let events run, then clear the host while the
    // window still exists, and finally restore the clock.
    login->dismissViewController(false);
    MessageOverlay::dismiss();
    tarn::test::settle();
    MessageOverlay::setHostWindow(nullptr);
    fd::Clock::resetForTesting();
}

// The first case has the owner's message still shown when the owner is destroyed, so the overlay
// hides. In the second case an error replaces it first, so destroying the owner leaves the error
// showing.
TEST(MessageOverlayTest, AMessageWithAnOwnerGoesWithItsOwnerAndOnlyThen)
{
    Screen screen;
    auto *overlay = MessageOverlay::shared();
    struct Case
    {
        const char *name;
        bool replaced; // another message shown before the owner goes
        bool showing;  // after the owner went
    };
    for (const Case &c : {Case{"the owner's own message", false, false}, Case{"another's message stays", true, true}}) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<QObject>();
        MessageOverlay::showInfo("加载中...", owner.get());
        if (c.replaced)
            MessageOverlay::showError("网络未连接");
        // Dismissing with an object that is not the current message's owner leaves the message up.
        MessageOverlay::dismiss(&screen.window); // not the owner: nothing happens
        EXPECT_TRUE(overlay->isShowing());
        owner.reset();
        EXPECT_EQ(overlay->isShowing(), c.showing);
        // A dismiss without an owner hides whatever is showing, resetting state for the next case.
        MessageOverlay::dismiss();
    }
    // Dismissed by its owner only.
    QObject owner;
    MessageOverlay::showInfo("保存中...", &owner);
    // Dismissing with the matching owner hides the message at once, without waiting for the owner
    // to be destroyed.
    MessageOverlay::dismiss(&owner);
    EXPECT_FALSE(overlay->isShowing());
}

// Each kind of box (the spinner of "加载中...", the one that catches touches, an error, a success) and a modal layer
// (an alert, one over a presented screen, a vendor's payment sheet), in either order: the box never lies over the
// layer, whose text and buttons stay in sight (it is still over the presented screen beneath the alert); once the
// layer has gone the box is on top again.
TEST(MessageOverlayTest, NeverCoversAnAlertOrASheetAndIsOnTopAgainOnceTheyGo)
{
    // A 2 s minimum with a frozen clock keeps the error and success boxes from hiding during the
    // settle calls, so all 4 boxes behave alike here.
    MessageOverlay::setMinimumDismissTimeInterval(2.0);
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // the self-hiding boxes stay meanwhile
    const struct
    {
        const char *name;
        std::function<void()> show;
        MessageOverlay::Kind kind;
    } boxes[] = {
        {"加载中...", [] { MessageOverlay::showInfo("加载中..."); }, MessageOverlay::Kind::Info},
        {"a box that catches touches", [] { MessageOverlay::showStatus("请稍候"); }, MessageOverlay::Kind::Info},
        {"an error", [] { MessageOverlay::showError("网络未连接"); }, MessageOverlay::Kind::Error},
        {"a success", [] { MessageOverlay::showSuccess("保存成功"); }, MessageOverlay::Kind::Success},
    };
    enum class Layer { Alert, AlertOverAPresentedScreen, PaymentSheet };
    const std::pair<Layer, const char *> layers[] = {{Layer::Alert, "an alert"},
                                                     {Layer::AlertOverAPresentedScreen, "an alert over a screen"},
                                                     {Layer::PaymentSheet, "a payment sheet"}};
    // The test runs 4 boxes by 3 layers by 2 orders, 24 cases in all, each in a fresh window that
    // the iteration builds and tears down.
    for (const auto &box : boxes) {
        for (const auto &[layer, layerName] : layers) {
            for (const bool boxFirst : {true, false}) {
                SCOPED_TRACE(std::string(box.name) + ", " + layerName + (boxFirst ? ", the box first" : ", the box after"));
                tk::Window window;
                auto *root = new tk::ViewController;
                window.setRootViewController(root);
                window.makeKeyAndVisible();
                MessageOverlay::setHostWindow(&window);
                tarn::test::settle();
                tk::ViewController *presenter = root;
                QPointer<QWidget> screen;
                // For this layer the alert is presented from the login screen instead of from the
                // root, so the alert lies over a presented screen.
                if (layer == Layer::AlertOverAPresentedScreen) {
                    auto *login = new tk::ViewController;
                    login->view()->setObjectName("login");
                    ASSERT_TRUE(root->presentViewController(login, false));
                    screen = login->view();
                    presenter = login;
                    tarn::test::settle();
                }
                if (boxFirst)
                    box.show();
                // QPointer guards become null if the alert or sheet is deleted, so the checks
                // after closing never use a dangling pointer.
                QPointer<tk::AlertController> alert;
                QPointer<QWidget> modal;
                if (layer == Layer::PaymentSheet) {
                    modal = new sdk::PaymentSheet(sdk::PaymentVendor::Alipay, "运费 101.20", &window);
                } else {
                    alert = new tk::AlertController("提示", "您的运单已付款，等待装货", tk::AlertController::Style::Alert);
                    alert->addAction("关闭", tk::AlertAction::Style::Cancel);
                    ASSERT_TRUE(presenter->presentViewController(alert, false));
                    modal = alert->view();
                }
                modal->setObjectName("modal");
                tarn::test::settle();
                if (!boxFirst)
                    box.show();
                tarn::test::settle();
                auto *overlay = MessageOverlay::shared();
                ASSERT_EQ(overlay->kind(), box.kind);
                EXPECT_TRUE(overlay->isVisible());
                const QStringList above = shownAbove(overlay);
                // Whether the box was shown before or after the layer, exactly the modal lies over
                // it; anything else that shows up above is printed.
                EXPECT_EQ(above, QStringList{"modal"}) << "shown over the box: " << above.join(',').toStdString();

                // An alert is closed by choosing its cancel action, and the payment sheet by
                // closing its widget.
                if (alert)
                    ASSERT_TRUE(alert->chooseAction("关闭"));
                else
                    modal->close();
                tarn::test::settle();
                // Closing the layer does not dismiss the box; it must still show, now with nothing
                // above it.
                EXPECT_TRUE(overlay->isShowing());
                EXPECT_TRUE(overlay->isVisible());
                EXPECT_EQ(shownAbove(overlay), QStringList()) << "the box is on top again";
                MessageOverlay::dismiss();
                // The host is cleared before the window at the end of the iteration's scope goes
                // away.
                MessageOverlay::setHostWindow(nullptr);
                tarn::test::settle();
            }
        }
    }
    fd::Clock::resetForTesting();
}
