// Lifetimes: every deferred call is tied to a context object and dropped once that object is gone; screens are
// owned by what shows them and deleted when let go of, unless an owner keeps them.
#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "platform/foundation/LocationServices.h"
#include "platform/foundation/MainQueue.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/MapLocationManager.h"
#include "platform/sdk/MapSearchAPI.h"
#include "platform/sdk/MapSearchDelegate.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/VendorScript.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

namespace {

// What a case leaves behind: objects that must outlive the context, and the event that would fire the call.
struct Pending
{
    // Holds whatever the pending call depends on (a window, a button, an SDK object) past the
    // context's deletion; shared_ptr<void> accepts any of these types.
    std::shared_ptr<void> keep;
    // Fires the event that makes the call run, for cases that need one; it is empty when the call
    // comes on its own.
    std::function<void()> trigger;
};

struct DeferredCase
{
    const char *name;
    // Registers one call tied to context; the call raises *ran when it runs.
    std::function<Pending(QObject *context, int *ran)> schedule;
};

// A window showing a root screen, for the transitions' completions.
struct ShownRoot
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    ShownRoot()
    {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
};

// Made as a child of the context, so deleting the context deletes this delegate too.
class SearchReceiver : public QObject, public sdk::MapSearchDelegate
{
public:
    SearchReceiver(QObject *parent, int *ran) : QObject(parent), m_ran(ran) {}
    // Success and failure both count, because the test only checks whether a callback comes while
    // the context lives.
    void onGeocodeSearchDone(const std::shared_ptr<sdk::GeocodeSearchRequest> &,
                             const sdk::GeocodeSearchResponse &) override
    {
        ++*m_ran;
    }
    void didFailWithError(const std::shared_ptr<sdk::MapSearchRequest> &, const sdk::MapSearchError &) override
    {
        ++*m_ran;
    }

private:
    int *m_ran;
};

std::vector<DeferredCase> deferredCases()
{
    return {
        {"main queue async", [](QObject *c, int *ran) {
             fd::MainQueue::async(c, [ran] { ++*ran; });
             return Pending{};
         }},
        {"main queue after", [](QObject *c, int *ran) {
             // The same as async, but after a delay of 20.
             fd::MainQueue::after(20, c, [ran] { ++*ran; });
             return Pending{};
         }},
        {"present completion", [](QObject *c, int *ran) {
             auto shown = std::make_shared<ShownRoot>();
             shown->root->presentViewController(new tk::ViewController, false, c, [ran] { ++*ran; });
             return Pending{shown, {}};
         }},
        {"dismiss completion", [](QObject *c, int *ran) {
             auto shown = std::make_shared<ShownRoot>();
             shown->root->presentViewController(new tk::ViewController, false);
             // Dismisses right after a non-animated present; only the dismiss completion carries
             // the context.
             shown->root->dismissViewController(false, c, [ran] { ++*ran; });
             return Pending{shown, {}};
         }},
        {"button target", [](QObject *c, int *ran) {
             auto button = std::make_shared<tk::Button>();
             button->addTarget(c, [ran] { ++*ran; });
             // The shared_ptr keeps the button alive after the context is gone, and the trigger
             // clicks it.
             return Pending{button, [button] { button->click(); }};
         }},
        {"bar button target", [](QObject *c, int *ran) {
             auto item = std::make_shared<tk::BarButtonItem>(QStringLiteral("完成"));
             item->addTarget(c, [ran] { ++*ran; });
             return Pending{item, [item] { item->trigger(); }};
         }},
        {"reverse geocoding answer", [](QObject *c, int *ran) {
             // The callback takes a result list and a string, and either outcome counts as a run.
             fd::LocationServices::instance().reverseGeocode({30.58, 114.29}, c,
                                                             [ran](const QList<QVariantMap> &, const QString &) { ++*ran; });
             return Pending{};
         }},
        {"map location answer", [](QObject *c, int *ran) {
             auto manager = std::make_shared<sdk::MapLocationManager>();
             manager->requestLocationWithReGeocode(false, c, [ran](const auto &, const auto &, const auto &) { ++*ran; });
             return Pending{manager, {}};
         }},
        {"map search delegate", [](QObject *c, int *ran) {
             auto api = std::make_shared<sdk::MapSearchAPI>();
             api->setDelegate(new SearchReceiver(c, ran));
             auto request = std::make_shared<sdk::GeocodeSearchRequest>();
             api->searchGeocode(request);
             return Pending{api, {}};
         }},
        {"push registration callbacks", [](QObject *c, int *ran) {
             // Both the success callback and the failure callback count, since only one of them is
             // expected to come.
             sdk::PushService::registerDevice(QByteArray::fromHex("0a0b"), c, [ran] { ++*ran; }, [ran] { ++*ran; });
             return Pending{};
         }},
        {"picture loader completion", [](QObject *c, int *ran) {
             // The completion takes an image and a string; whichever outcome it reports counts as
             // a run.
             tk::RemoteImageLoader::shared()->load(QStringLiteral("ftp://example.invalid/a.png"), c,
                                                   [ran](const QImage &, const QString &) { ++*ran; });
             return Pending{};
         }},
        {"alipay pay completion", [](QObject *c, int *ran) {
             // The script is set to choose paying, and the trigger sends the result back as a URL.
             sdk::VendorScript::setPaymentChoice(sdk::PaymentVendor::Alipay, sdk::PaymentChoice::Pay);
             sdk::AlipaySDK::defaultService()->payOrder("out_trade_no=\"TN9\"&sign=\"S\"", "TarnAlipay", c,
                                                        [ran](const QVariantMap &) { ++*ran; });
             return Pending{nullptr, [] {
                                // The completion given here does nothing, so only the one passed
                                // to payOrder() with the context can raise ran.
                                sdk::AlipaySDK::defaultService()->processOrderWithPaymentResult(
                                    QUrl("TarnAlipay://safepay/?resultStatus=9000"), [](const QVariantMap &) {});
                            }};
         }},
    };
}

} // namespace

// Each case runs twice: with the context alive, ran must reach 1 within the wait's limit; with the
// context deleted before the trigger, ran must still be 0 once events have settled.
TEST(Lifetimes, DeferredCallsRunWhileTheirContextLivesAndNeverAfterItIsGone)
{
    for (const DeferredCase &c : deferredCases()) {
        for (const bool contextAlive : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (contextAlive ? " (context alive)" : " (context deleted first)"));
            int ran = 0;
            auto *context = new QObject;
            // The guard turns null if the context is deleted, so the later delete of
            // contextGuard.data() deletes it only if it still lives, because deleting null does
            // nothing.
            QPointer<QObject> contextGuard(context);
            Pending pending = c.schedule(context, &ran);
            if (!contextAlive)
                delete context;
            if (pending.trigger)
                pending.trigger();
            if (contextAlive) {
                EXPECT_TRUE(tarn::test::waitUntil([&] { return ran >= 1; }, 30000));
            } else {
                tarn::test::settle();
                EXPECT_EQ(ran, 0);
            }
            delete contextGuard.data();
            // Drops what the case kept alive before the next case begins.
            pending = {};
            // The predicate is never true, so this only spins the event loop for 10 and lets
            // deferred deletions finish.
            tarn::test::waitUntil([] { return false; }, 10); // let what the case left behind go
        }
    }
}

namespace {

// Counts the screens of this class that are still alive.
class CountedScreen : public tk::ViewController
{
public:
    // Records a QPointer to itself, which becomes null when the screen is deleted, so alive() can
    // count the survivors.
    explicit CountedScreen(QList<QPointer<tk::ViewController>> *all, QObject *parent = nullptr)
        : tk::ViewController(parent)
    {
        all->append(QPointer<tk::ViewController>(this));
    }
};

int alive(const QList<QPointer<tk::ViewController>> &all)
{
    int n = 0;
    for (const auto &p : all)
        n += !p.isNull();
    return n;
}

// A navigation stack with a plain root screen in a shown window.
struct ShownStack
{
    tk::Window window;
    tk::NavigationController *nav = new tk::NavigationController(new tk::ViewController);
    ShownStack()
    {
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
};

} // namespace

TEST(Lifetimes, AScreenPushedAndPoppedAHundredTimesLeavesNoLiveScreen)
{
    ShownStack shown;
    QList<QPointer<tk::ViewController>> all;
    for (int i = 0; i < 100; ++i) {
        // Made as a screen's tap handler makes it, also with the tapped screen as its QObject parent.
        auto *screen = new CountedScreen(&all, i % 2 ? shown.nav->topViewController() : nullptr);
        shown.nav->pushViewController(screen, true);
        ASSERT_EQ(shown.nav->topViewController(), screen);
        ASSERT_EQ(shown.nav->popViewController(true), screen);
    }
    ASSERT_EQ(all.size(), 100);
    TARN_WAIT_UNTIL(alive(all) == 0);
    // Only the root screen is left on the stack.
    EXPECT_EQ(shown.nav->viewControllers().size(), 1);
}

TEST(Lifetimes, AScreenPresentedAndDismissedAHundredTimesLeavesNoLiveScreen)
{
    ShownStack shown;
    QList<QPointer<tk::ViewController>> all;
    int completions = 0;
    for (int i = 0; i < 100; ++i) {
        auto *screen = new CountedScreen(&all);
        // A navigation stack around it half the time, as a presented flow has.
        tk::ViewController *presented = i % 2 ? static_cast<tk::ViewController *>(screen)
                                              : new tk::NavigationController(screen);
        ASSERT_TRUE(shown.nav->presentViewController(presented, true));
        // The dismissed screen is still there for the completion it is the context of.
        QPointer<tk::ViewController> self(screen);
        // The completion adds 1 only if the screen still exists when it runs, so reaching 100
        // shows that deletion waits until after the completion.
        screen->dismissViewController(true, [&completions, self] { completions += !self.isNull(); });
        ASSERT_EQ(shown.nav->presentedViewController(), nullptr);
    }
    TARN_WAIT_UNTIL(completions == 100);
    TARN_WAIT_UNTIL(alive(all) == 0);
}

// A screen kept by an owner is handed back to that owner after every dismiss and every pop, and it
// survives 20 of each. A new NavigationController wraps it on each pass.
TEST(Lifetimes, AKeptScreenGoesBackToItsOwnerAndOutlivesEveryShowing)
{
    ShownStack shown;
    QList<QPointer<tk::ViewController>> all;
    QObject owner;
    auto *login = new CountedScreen(&all);
    login->setKeptBy(&owner);
    for (int i = 0; i < 20; ++i) {
        auto *flow = new tk::NavigationController(login);
        ASSERT_TRUE(shown.nav->presentViewController(flow, false));
        shown.nav->dismissViewController(false);
        EXPECT_EQ(login->parent(), &owner);
        shown.nav->pushViewController(login, false);
        shown.nav->popViewController(false);
        EXPECT_EQ(login->parent(), &owner);
    }
    tarn::test::settle();
    EXPECT_EQ(alive(all), 1);
    // Once nobody keeps it, the next pop lets it go.
    login->setKeptBy(nullptr);
    shown.nav->pushViewController(login, false);
    shown.nav->popViewController(false);
    TARN_WAIT_UNTIL(alive(all) == 0);
}

// The pop schedules the screen's deletion; pushing it again in the same turn of the loop must
// cancel that, and it is still alive after settling.
TEST(Lifetimes, AScreenShownAgainBeforeItsDeletionIsNotDeleted)
{
    ShownStack shown;
    QList<QPointer<tk::ViewController>> all;
    auto *screen = new CountedScreen(&all);
    shown.nav->pushViewController(screen, false);
    shown.nav->popViewController(false);
    // Pushed again in the same turn of the loop: the stack owns it again.
    shown.nav->pushViewController(screen, false);
    tarn::test::settle();
    ASSERT_EQ(alive(all), 1);
    EXPECT_EQ(shown.nav->topViewController(), screen);
}

TEST(Lifetimes, AnOwnerThatIsGoneKeepsNothing)
{
    ShownStack shown;
    QList<QPointer<tk::ViewController>> all;
    auto owner = std::make_unique<QObject>();
    auto *screen = new CountedScreen(&all);
    screen->setKeptBy(owner.get());
    shown.nav->pushViewController(screen, false);
    // The stack owns it while it shows it: the owner's going takes nothing shown away.
    owner.reset();
    ASSERT_EQ(alive(all), 1);
    EXPECT_EQ(screen->keptBy(), nullptr);
    shown.nav->popViewController(false);
    TARN_WAIT_UNTIL(alive(all) == 0);
}
