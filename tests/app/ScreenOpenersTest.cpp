// The typed openers of the screens one subsystem opens in another: each makes the screen registered under its
// name, gives it what the call says before its view loads and hides the tab bar where it is pushed over a tab. A
// screen that cannot take what the call says is said on the console and nothing opens (no inbox of kind 0).
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/TNContactBookScreen.h"
#include "app/TNInboxScreen.h"
#include "app/TNOrderDetailScreen.h"
#include "app/TNOrderSearchScreen.h"
#include "app/TNOrderStepScreen.h"
#include "app/TNPasswordEditScreen.h"
#include "model/TNOrderInfo.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"

namespace {

// Stands in for the inbox. It takes the kind through an invokable method and records whether its
// view was already loaded when the kind arrived.
class KindProbeScreen : public tk::ViewController
{
    Q_OBJECT
public:
    // Only invokable methods can be reached by name through the meta-object; the plain-probe row
    // expects the console line naming this signature.
    Q_INVOKABLE void setMessageType(qint64 type)
    {
        messageType = type;
        // Captured at the moment of the call; the test expects false, meaning the kind is given
        // before the view loads.
        loadedFirst = isViewLoaded();
    }
    qint64 messageType = -1;
    bool loadedFirst = false;
};

// Stands in for the first order step; the order comes through an invokable setter, so the test can
// compare the pointer it received.
class OrderProbeScreen : public tk::ViewController
{
    Q_OBJECT
public:
    Q_INVOKABLE void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) { order = orderInfo; }
    std::shared_ptr<TNOrderInfo> order;
};

// Takes its order through the TNOrderDetailScreen interface, not an invokable method. A plain
// screen in its place is refused with "is no TNOrderDetailScreen".
class DetailProbeScreen : public tk::ViewController, public TNOrderDetailScreen
{
    Q_OBJECT
public:
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) override { order = orderInfo; }
    void setOrderNo(const QString &number) override { orderNo = number; }
    std::shared_ptr<TNOrderInfo> order;
    QString orderNo;
};

// Implements TNContactBookScreen so the test can check that makeForManager switched on manager
// mode.
class BookProbeScreen : public tk::ViewController, public TNContactBookScreen
{
    Q_OBJECT
public:
    void setManagerMode(bool managerMode) override { managing = managerMode; }
    bool managing = false;
};

// Has neither an invokable setter nor an interface. The search and password openers accept it; the
// openers that need to hand over a kind, an order or an interface refuse it.
class PlainOpenerProbe : public tk::ViewController
{
    Q_OBJECT
};

// A global because the message handler is a lambda with no captures, turned into a plain function
// pointer, so it cannot hold the list itself.
QStringList g_openerLog;

// Collects the console lines while it lives.
struct OpenerLog
{
    // The handler that was installed before, put back by the destructor, so console output after
    // the opener is not collected.
    QtMessageHandler previous;
    OpenerLog()
    {
        g_openerLog.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { g_openerLog << text; });
    }
    ~OpenerLog() { qInstallMessageHandler(previous); }
};

} // namespace

TEST(ScreenOpeners, MakeTheRegisteredScreenWithWhatTheCallSaysOrNothing)
{
    const auto order = std::make_shared<TNOrderInfo>();
    // Factories registered under a screen's class name; `none` returns nullptr, which the opener
    // reports as "is not built in".
    const auto kinded = []() -> QObject * { return new KindProbeScreen; };
    const auto ordered = []() -> QObject * { return new OrderProbeScreen; };
    const auto detail = []() -> QObject * { return new DetailProbeScreen; };
    const auto book = []() -> QObject * { return new BookProbeScreen; };
    const auto plain = []() -> QObject * { return new PlainOpenerProbe; };
    const auto none = []() -> QObject * { return nullptr; };
    const auto inbox = [] { return TNInboxScreen::make(TNInboxScreen::kOrderMessages); };
    const auto firstStep = [order] { return TNOrderStepScreen::makeFirst(order); };
    const auto detailOfOrder = [order] { return TNOrderDetailScreen::makeWithOrder(order); };
    const auto detailOfNumber = [] { return TNOrderDetailScreen::makeWithOrderNo(QStringLiteral("TN0001")); };
    struct Case
    {
        const char *name;
        const char *className;
        // Registered under `className` just before the open, so each row's opener makes this
        // factory's screen even when several rows share a class name.
        tk::ClassRegistry::Factory factory;
        std::function<tk::ViewController *()> open;
        bool made;
        bool hidesTabBar;
        // Text that must appear in the collected console lines; empty means no line at all may
        // appear.
        const char *logged; // part of the console line; empty: none
    };
    const QList<Case> cases{
        {"inbox", TNInboxScreen::kClassName, kinded, inbox, true, true, ""},
        {"inbox taking no kind", TNInboxScreen::kClassName, plain, inbox, false, false,
         "has no invokable setMessageType(qlonglong)"},
        {"inbox not built in", TNInboxScreen::kClassName, none, inbox, false, false, "is not built in"},
        {"waybill search", TNOrderSearchScreen::kClassName, plain, &TNOrderSearchScreen::make, true, true, ""},
        {"order detail of an order", TNOrderDetailScreen::kClassName, detail, detailOfOrder, true, true, ""},
        {"order detail of a number", TNOrderDetailScreen::kClassName, detail, detailOfNumber, true, true, ""},
        {"order detail of no such kind", TNOrderDetailScreen::kClassName, plain, detailOfNumber, false, false,
         "is no TNOrderDetailScreen"},
        {"order detail not built in", TNOrderDetailScreen::kClassName, none, detailOfOrder, false, false,
         "is not built in"},
        {"contacts book", TNContactBookScreen::kClassName, book, &TNContactBookScreen::makeForManager, true, false,
         ""},
        {"contacts book of no such kind", TNContactBookScreen::kClassName, plain, &TNContactBookScreen::makeForManager,
         false, false, "is no TNContactBookScreen"},
        {"first order step", TNOrderStepScreen::kFirstStepClassName, ordered, firstStep, true, true, ""},
        {"first order step taking no order", TNOrderStepScreen::kFirstStepClassName, plain, firstStep, false, false,
         "has no invokable setOrderInfo(std::shared_ptr<TNOrderInfo>)"},
        {"password", TNPasswordEditScreen::kClassName, plain,
         [] { return TNPasswordEditScreen::make(QStringLiteral("找回密码")); }, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tk::ClassRegistry::instance().add(QString::fromLatin1(c.className), c.factory);
        std::unique_ptr<tk::ViewController> screen;
        {
            // Limited to the open call, so only the opener's lines are collected and the previous
            // handler is back before the checks run.
            OpenerLog log;
            screen.reset(c.open());
        }
        // An ASSERT failure ends the whole test, not just this row, because it returns from the
        // test body.
        ASSERT_EQ(screen != nullptr, c.made);
        if (QString(c.logged).isEmpty()) {
            EXPECT_TRUE(g_openerLog.isEmpty()) << g_openerLog.join('|').toStdString();
        } else {
            EXPECT_TRUE(g_openerLog.join('|').contains(c.logged)) << g_openerLog.join('|').toStdString();
        }
        if (!screen)
            continue;
        EXPECT_EQ(screen->hidesBottomBarWhenPushed(), c.hidesTabBar);
        // No opener may load the view; setters run first, so a screen's view-loading code already
        // sees what it was given.
        EXPECT_FALSE(screen->isViewLoaded());
        if (auto *probe = qobject_cast<KindProbeScreen *>(screen.get())) {
            EXPECT_EQ(probe->messageType, TNInboxScreen::kOrderMessages);
            EXPECT_FALSE(probe->loadedFirst);
        }
        if (auto *probe = qobject_cast<OrderProbeScreen *>(screen.get())) {
            EXPECT_EQ(probe->order, order);
        }
        if (auto *probe = qobject_cast<DetailProbeScreen *>(screen.get())) {
            // Chosen by the row's name: "order detail of a number" expects "TN0001" and no order;
            // "of an order" expects the shared order and an empty number.
            const bool ofNumber = QString(c.name).contains("number");
            EXPECT_EQ(probe->order, ofNumber ? nullptr : order);
            EXPECT_EQ(probe->orderNo, ofNumber ? "TN0001" : "");
        }
        if (auto *probe = qobject_cast<BookProbeScreen *>(screen.get())) {
            EXPECT_TRUE(probe->managing) << "the member's address book only edits";
        }
        if (QString(c.className) == TNPasswordEditScreen::kClassName) {
            EXPECT_EQ(screen->title(), "找回密码");
        }
    }
}

#include "ScreenOpenersTest.moc"
