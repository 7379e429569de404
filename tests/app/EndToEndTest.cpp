// The whole program in-process against the demo service: launch, first activation, login screen on demand.
#include <gtest/gtest.h>

#include <mutex>

#include "DemoService.h"
#include "ShellEndpoints.h"
#include "ShellTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using namespace tarn::test;

namespace {

// Each shell endpoint is wrapped so the test records which ones were called, then answered by the
// demo's own handler.
class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // See what reaches the service's shell endpoints (no request is under way yet).
        demo.service().add("member/currentUser.do", [this](const demo::Call &call) {
            note("member/currentUser.do");
            return demo::shell::currentUser(call);
        });
        demo.service().add("conf/multiGet.do", [this](const demo::Call &call) {
            note("conf/multiGet.do");
            return demo::shell::multiGet(call);
        });
        shelltest::useService(demo.baseUrl());
    }
    void TearDown() override { shelltest::closeConnections(); }

    // Handlers may run off the test thread, so the list is guarded and `receivedNow` returns a
    // copy taken under the lock.
    void note(const QString &path)
    {
        std::lock_guard guard(lock);
        received.append(path);
    }
    QStringList receivedNow()
    {
        std::lock_guard guard(lock);
        return received;
    }

    demo::InProcess demo;
    std::mutex lock;
    QStringList received;
};

TEST_F(EndToEndTest, ProgramStartsWithFourTabsChecksSessionAndConfigurationAndAsksForLoginOnce)
{
    // Checked before launch: presenting the login screen below depends on this registration.
    ASSERT_TRUE(tk::ClassRegistry::instance().contains("TNLoginViewController"))
        << "the login screen registers itself by class name";
    QObject observer;
    int autoLogins = 0;
    fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventAutoLogin,
                                                   [&](const fd::Notification &) { ++autoLogins; });

    AppDelegate *delegate = shelltest::launchProgram();
    TNMainTabController *tabs = delegate->mainTabController();

    // Four tabs, in order.
    QList<int> tags;
    QStringList titles;
    for (tk::TabBarItem *item : tabs->tabBar()->items()) {
        tags.append(item->tag());
        titles.append(item->title());
    }
    // The tags run 1, 2, 3, 5; there is no tab tagged 4.
    EXPECT_EQ(tags, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(titles, (QStringList{"首页", "发货", "运单", "我的"}));
    ASSERT_TRUE(delegate->window()->isVisible());

    // The first activation: the session check is sent before the configuration refresh, both reach the service.
    ASSERT_EQ(TNAPILoginCheckManager::instance()->requestIdList().size(), 1);
    ASSERT_EQ(TNAPIConfigGetManager::instance()->requestIdList().size(), 1);
    // Send order is read from the request ids, because the order in which requests reach the
    // service may differ; the arrivals are therefore sorted before comparing.
    EXPECT_LT(TNAPILoginCheckManager::instance()->requestIdList().first(),
              TNAPIConfigGetManager::instance()->requestIdList().first());
    TARN_WAIT_UNTIL(receivedNow().size() == 2);
    QStringList arrived = receivedNow();
    arrived.sort();
    EXPECT_EQ(arrived, (QStringList{"conf/multiGet.do", "member/currentUser.do"}));
    // Anonymous on a fresh device: the silent login is asked for; the demo's values are in force.
    TARN_WAIT_UNTIL(autoLogins == 1);
    // Waited for, as the demo's answer arrives asynchronously after launch.
    TARN_WAIT_UNTIL(TNAPIConfigGetManager::instance()->configForHotLine() == "400-826-7788");
    EXPECT_TRUE(TNAPIConfigGetManager::instance()->configForOrderSubmit());
    EXPECT_FLOAT_EQ(TNAPIConfigGetManager::instance()->configForInsureScale().toFloat(), 0.0005f);
    // Nothing is presented at launch even though the session is anonymous; only the silent login
    // is asked for.
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    ui::saveShot(delegate->window(), "shell_launch");

    // Two requests for a login bring up the one login screen once.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *nav = qobject_cast<tk::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->viewControllers().size(), 1);
    EXPECT_TRUE(tk::ClassRegistry::isKindOf(nav->viewControllers().first(), "TNLoginViewController"));
    EXPECT_EQ(nav->viewControllers().first(), delegate->loginViewController());
    EXPECT_EQ(delegate->window()->layers().size(), 1);
    // Lets pending layout and events finish so the screenshot shows the settled login screen.
    settle();
    ui::saveShot(delegate->window(), "shell_login");
}

} // namespace
