// The submission success screen: "查看运单" replacing it by the order detail with the number (nothing when what the
// registry makes under that name is no order detail), "返回首页" back to the root, and the hotline button asking
// before dialling the current hotline while its title keeps the one it was built with.
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNOrderDetailScreen.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "orders/TNOrderDetailViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;

// Stands for the order detail screen, made by name and handed the number through its interface.
class FakeOrderDetail : public tk::ViewController, public TNOrderDetailScreen
{
    Q_OBJECT
public:
    // The success screen hands over the order through this interface, and only the number is
    // recorded for the tests to check.
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &) override {}
    void setOrderNo(const QString &orderNo) override { number = orderNo; }
    QString number;
};

namespace {

// Each test runs against its own fake service. Any test may swap the factory registered under
// kDetail, so TearDown puts the real order detail screen back.
class SuccessScreen : public ::testing::Test
{
protected:
    // The API base URL is set before any screen or manager sends a request, so both the config
    // refresh and the success screen reach this fixture's FakeService.
    void SetUp() override { fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8()); }
    void TearDown() override
    {
        ordertest::closeConnections();
        // The real screen again for the tests after this one.
        tk::ClassRegistry::instance().add(kDetail, [] { return new TNOrderDetailViewController; });
    }
    // This is the registry name under which the success screen creates its order detail. Tests
    // register a fake or an unrelated class under it to steer what "查看运单" produces.
    static inline const QString kDetail = QString::fromLatin1(TNOrderDetailScreen::kClassName);

    // The screen is pushed on the stage's navigation above its root, with the bottom bar hidden.
    // The checks on the detail screen compare against that flag.
    TNCargoOrderSubmitSuccessViewController *open(const QString &orderNo)
    {
        auto *screen = new TNCargoOrderSubmitSuccessViewController;
        screen->setOrderNo(orderNo);
        screen->setHidesBottomBarWhenPushed(true);
        stage.push(screen);
        return screen;
    }
    // The fake multiGet reply is stubbed, a refresh is forced, and the test waits until the
    // manager reports the new number, so later steps see it. An ASSERT failure here returns only
    // from this helper.
    void setHotLine(const QString &number)
    {
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{{"tarn_tel_hotline", number}}));
        TNAPIConfigGetManager::instance()->refreshData();
        ASSERT_TRUE(
            tarn::test::waitUntil([&] { return TNAPIConfigGetManager::instance()->configForHotLine() == number; }));
    }

    FakeService service;
    ordertest::Stage stage;
};

} // namespace

TEST_F(SuccessScreen, OpenOrderDoesNothingWhenTheRegistryMakesNoOrderDetail)
{
    // A plain ViewController does not implement TNOrderDetailScreen. Tapping therefore has to
    // leave the stack exactly as it was: the root, then the success screen.
    tk::ClassRegistry::instance().add(kDetail, [] { return new tk::ViewController; });
    auto *screen = open("TN1");
    ASSERT_TRUE(ui::tap(QStringLiteral("查看运单")));
    tarn::test::settle();
    EXPECT_EQ(stage.navigation->viewControllers(), (QList<tk::ViewController *>{stage.root, screen}));
}

TEST_F(SuccessScreen, OpenOrderReplacesTheScreenByTheDetailWithTheNumber)
{
    tk::ClassRegistry::instance().add(kDetail, [] { return new FakeOrderDetail; });
    // The screen is held in a QPointer because it is expected to be deleted once it leaves the
    // stack. The check below reads null instead of a dangling pointer.
    QPointer<TNCargoOrderSubmitSuccessViewController> screen = open("TN20261212000007");
    ASSERT_TRUE(ui::tap(QStringLiteral("查看运单")));
    tarn::test::settle();
    auto *detail = qobject_cast<FakeOrderDetail *>(stage.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->number, "TN20261212000007");
    // The detail is expected to keep the hidden bottom bar that the success screen was opened
    // with.
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_EQ(stage.navigation->viewControllers(), (QList<tk::ViewController *>{stage.root, detail}));
    // A second settle gives the removed success screen time to be deleted before the QPointer is
    // checked.
    tarn::test::settle();
    EXPECT_TRUE(screen.isNull()) << "the success screen left the stack";
    // Going back from the detail lands straight on the root, which shows that the success screen
    // was replaced rather than covered.
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    EXPECT_EQ(stage.top(), stage.root);
}

TEST_F(SuccessScreen, BackHomePopsToTheRootWithoutAnimation)
{
    open("TN1");
    ASSERT_TRUE(ui::tap(QStringLiteral("返回首页")));
    tarn::test::settle();
    EXPECT_EQ(stage.navigation->viewControllers(), (QList<tk::ViewController *>{stage.root}));
    EXPECT_FALSE(stage.navigation->lastTransitionAnimated());
}

TEST_F(SuccessScreen, HotLineTitleKeepsItsNumberWhileATapDialsTheCurrentOne)
{
    setHotLine("400-111-2222");
    auto *screen = open("TN1");
    EXPECT_EQ(screen->successView()->telButton()->title(), "客户服务热线: 400-111-2222");
    // The hotline changes after the screen was built. The button's title must still show the first
    // number.
    setHotLine("400-333-4444");
    EXPECT_EQ(screen->successView()->telButton()->title(), "客户服务热线: 400-111-2222");
    ASSERT_TRUE(ui::tap(screen->successView()->telButton()));
    tarn::test::settle();
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "客服电话");
    // The confirmation reads the hotline at the time of the tap, so it shows the second number
    // rather than the one in the title.
    EXPECT_EQ(alert->message(), "400-333-4444");
    // Cancelling dials nothing and closes the alert, leaving the success screen on top.
    ASSERT_TRUE(ui::chooseAlertAction("取消"));
    tarn::test::settle();
    EXPECT_EQ(stage.top(), screen);
}

#include "SuccessScreenTest.moc"
