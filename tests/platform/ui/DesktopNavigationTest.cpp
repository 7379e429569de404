// Habits of a desktop around screen changes: the second click of a double-click does not reach the screen that
// came in, Esc or Alt+Left goes back as the back button does, and an address the machine cannot open is shown.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TransitionInputGuard.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using tk::TransitionInputGuard;

namespace {

// A screen with one button over its whole view; what the button does is the test's.
class ButtonScreen : public tk::ViewController
{
public:
    explicit ButtonScreen(const QString &name)
    {
        setObjectName(name);
        setTitle(name);
    }
    tk::Button *button()
    {
        view();
        return m_button;
    }

protected:
    void viewDidLoad() override
    {
        m_button = new tk::Button(tk::Button::Type::Custom, view());
        m_button->setObjectName(objectName() + QStringLiteral("Button"));
        m_button->setGeometry(0, 100, 375, 200);
        m_button->show();
    }

private:
    tk::Button *m_button = nullptr;
};

struct DesktopShown
{
    tk::Window window;
    tk::NavigationController *nav;
    explicit DesktopShown(tk::ViewController *root)
    {
        nav = new tk::NavigationController(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
};

// Clicks stamped from here on lie after every click sent so far, by QTest or by this file.
quint64 freshStamp()
{
    return std::max<quint64>(quint64(QTest::lastMouseTimestamp), TransitionInputGuard::shared()->lastClickStamp())
           + 10000;
}

// A click whose press carries `stamp` (the release one later), as the window system stamps it.
void clickAt(QWidget *widget, quint64 stamp)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    press.setTimestamp(stamp);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    release.setTimestamp(stamp + 1);
    QApplication::sendEvent(widget, &release);
    // QTest's own clicks go on after these.
    QTest::lastMouseTimestamp = std::max<int>(QTest::lastMouseTimestamp, int(stamp + 1000));
}

} // namespace

TEST(DesktopNavigation, TheSecondClickOfADoubleClickDoesNotReachTheScreenThatCameIn)
{
    enum class Change { Push, Pop, Present, Dismiss };
    struct Case
    {
        const char *name;
        Change change;
        int secondClickAfterMs; // from the first click's release
        bool reachesNewScreen;
    };
    const QList<Case> cases{
        {"push, double-click", Change::Push, 120, false},
        {"push, just inside the window", Change::Push, TransitionInputGuard::kWindowMs - 2, false},
        {"push, a click after the window", Change::Push, TransitionInputGuard::kWindowMs, true},
        {"pop, double-click", Change::Pop, 150, false},
        {"pop, a later click", Change::Pop, 900, true},
        {"present, double-click", Change::Present, 100, false},
        {"dismiss, double-click", Change::Dismiss, 100, false},
        {"dismiss, a later click", Change::Dismiss, 600, true},
    };
    for (const Case &c : cases) {
        auto *root = new ButtonScreen(QStringLiteral("root"));
        DesktopShown shown(root);
        auto *next = new ButtonScreen(QStringLiteral("next"));
        if (c.change == Change::Pop)
            shown.nav->pushViewController(next, false);
        if (c.change == Change::Dismiss)
            root->presentViewController(next, false);
        tarn::test::settle();

        // The first click changes the screen: the new one's button lies where the old one was.
        tk::Button *first = c.change == Change::Pop || c.change == Change::Dismiss ? next->button() : root->button();
        QObject::connect(first, &tk::Button::touchUpInside, first, [&, change = c.change] {
            switch (change) {
            case Change::Push: shown.nav->pushViewController(next, false); break;
            case Change::Pop: shown.nav->popViewController(false); break;
            case Change::Present: root->presentViewController(next, false); break;
            case Change::Dismiss: root->dismissViewController(false); break;
            }
        });
        tk::Button *second = c.change == Change::Pop || c.change == Change::Dismiss ? root->button() : next->button();
        int secondTaps = 0;
        QObject::connect(second, &tk::Button::touchUpInside, second, [&] { ++secondTaps; });

        const quint64 stamp = freshStamp();
        clickAt(first, stamp);
        ASSERT_TRUE(second->isVisible()) << c.name;
        const quint64 releasedAt = stamp + 1;
        EXPECT_EQ(TransitionInputGuard::shared()->blockedUntil(), releasedAt + TransitionInputGuard::kWindowMs)
            << c.name;
        clickAt(second, releasedAt + c.secondClickAfterMs);
        EXPECT_EQ(secondTaps, c.reachesNewScreen ? 1 : 0) << c.name;
        // Once the window is over, the new screen takes clicks.
        clickAt(second, releasedAt + 2000);
        EXPECT_EQ(secondTaps, c.reachesNewScreen ? 2 : 1) << c.name;
        EXPECT_EQ(TransitionInputGuard::shared()->blockedUntil(), 0u) << c.name;
        if (c.change == Change::Present)
            root->dismissViewController(false);
        tarn::test::settle();
    }
}

TEST(DesktopNavigation, AScreenChangeNoClickLedToHoldsNothingBack)
{
    auto *root = new ButtonScreen(QStringLiteral("root"));
    DesktopShown shown(root);
    const quint64 stamp = freshStamp();
    int taps = 0;
    QObject::connect(root->button(), &tk::Button::touchUpInside, root, [&] { ++taps; });
    clickAt(root->button(), stamp);
    ASSERT_EQ(taps, 1);
    // Long after that click, an answer pushes a screen: a click right away reaches it.
    auto *next = new ButtonScreen(QStringLiteral("next"));
    int nextTaps = 0;
    QObject::connect(next->button(), &tk::Button::touchUpInside, next, [&] { ++nextTaps; });
    shown.nav->pushViewController(next, false);
    clickAt(next->button(), stamp + 5000);
    EXPECT_EQ(nextTaps, 1);
}

TEST(DesktopNavigation, EscapeAndAltLeftGoBackAsTheBackButtonDoes)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool goesBack;
    };
    const QList<Case> cases{
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, true},
        {"Left alone", Qt::Key_Left, Qt::NoModifier, false},
        {"Shift+Esc", Qt::Key_Escape, Qt::ShiftModifier, false},
    };
    for (const Case &c : cases) {
        auto *root = new ButtonScreen(QStringLiteral("root"));
        DesktopShown shown(root);
        // On the root there is no way back: nothing happens.
        QTest::keyClick(root->button(), c.key, c.modifiers);
        EXPECT_EQ(shown.nav->viewControllers().size(), 1) << c.name;

        // The automatic back button.
        auto *next = new ButtonScreen(QStringLiteral("next"));
        shown.nav->pushViewController(next, false);
        QTest::keyClick(next->button(), c.key, c.modifiers);
        EXPECT_EQ(shown.nav->topViewController(), c.goesBack ? root : next) << c.name;
        tarn::test::settle();

        // A screen's own back button runs its own action.
        auto *own = new ButtonScreen(QStringLiteral("own"));
        auto *backButton = new tk::Button(tk::Button::Type::Custom);
        backButton->setFixedSize(40, 20);
        int ownBacks = 0;
        backButton->addTarget(own, [&] {
            ++ownBacks;
            shown.nav->popViewController(true);
        });
        own->navigationItem()->setLeftBarButtonItem(new tk::BarButtonItem(backButton));
        if (!c.goesBack)
            shown.nav->popViewController(false);
        shown.nav->pushViewController(own, false);
        QTest::keyClick(&shown.window, c.key, c.modifiers);
        EXPECT_EQ(ownBacks, c.goesBack ? 1 : 0) << c.name;
        EXPECT_EQ(shown.nav->topViewController(), c.goesBack ? root : own) << c.name;
        tarn::test::settle();
    }
}

TEST(DesktopNavigation, EscapeLeavesScreensWithoutABackButtonAndAlertsAlone)
{
    auto *root = new ButtonScreen(QStringLiteral("root"));
    DesktopShown shown(root);
    auto *done = new ButtonScreen(QStringLiteral("done"));
    done->navigationItem()->setLeftBarButtonItem(new tk::BarButtonItem(new QWidget)); // back suppressed
    shown.nav->pushViewController(done, false);
    QTest::keyClick(&shown.window, Qt::Key_Escape);
    EXPECT_EQ(shown.nav->topViewController(), done);

    done->navigationItem()->setLeftBarButtonItem(nullptr);
    auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("确定离开?"),
                                          tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    done->presentViewController(alert, false);
    QTest::keyClick(&shown.window, Qt::Key_Escape);
    EXPECT_EQ(shown.nav->topViewController(), done); // the alert is on top, not the stack
    alert->dismissViewController(false);
    tarn::test::settle();
    QTest::keyClick(&shown.window, Qt::Key_Escape);
    EXPECT_EQ(shown.nav->topViewController(), root);
}

// Without a dialler or a browser on the machine, the person is told so and shown the number or address, which one
// tap copies.
TEST(DesktopNavigation, AnAddressTheSystemCannotOpenIsShownToBeUsedByHand)
{
    struct Case
    {
        const char *name;
        QString address;
        QString title;
        QString shown;
    };
    const QList<Case> cases{
        {"hotline", "tel://400-880-5656", "无法拨打电话", "400-880-5656"},
        {"web site", "https://tarn.example.com", "无法打开网页", "https://tarn.example.com"},
    };
    auto *root = new ButtonScreen(QStringLiteral("root"));
    DesktopShown shown(root);
    fd::UrlOpener &opener = fd::UrlOpener::instance();
    opener.recordInsteadOfOpening(true);
    opener.failForTesting(true);
    for (const Case &c : cases) {
        EXPECT_FALSE(opener.open(c.address)) << c.name;
        tk::AlertController *alert = tk::AlertController::visibleAlert();
        ASSERT_NE(alert, nullptr) << c.name;
        EXPECT_EQ(alert->title(), c.title) << c.name;
        EXPECT_TRUE(alert->message().endsWith("\n" + c.shown)) << c.name;
        EXPECT_TRUE(alert->messageLabel()->textInteractionFlags() & Qt::TextSelectableByMouse) << c.name;
        ASSERT_TRUE(tarn::test::ui::chooseAlertAction(QStringLiteral("复制"))) << c.name;
        tarn::test::settle();
        EXPECT_EQ(fd::Pasteboard::general().text(), c.shown) << c.name;
        EXPECT_EQ(tk::AlertController::visibleAlert(), nullptr) << c.name;
    }
    // A machine that opens them says nothing.
    opener.failForTesting(false);
    EXPECT_TRUE(opener.open(QStringLiteral("tel://4008805656")));
    EXPECT_EQ(tk::AlertController::visibleAlert(), nullptr);
    opener.recordInsteadOfOpening(false);
    opener.clearOpenedUrls();
}
