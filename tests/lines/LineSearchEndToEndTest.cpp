// The line search as the program starts it: the application delegate's set-up against the in-process demo
// service, tab 2, two cities picked, the demo's line and prices, an estimate and a cargo type from its tree.
#include <gtest/gtest.h>

#include "DemoService.h"
#include "LineEndpoints.h"
#include "LineSearchTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNMainTabController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "support/app/AppHarness.h"

using namespace linestest;
namespace ui = tarn::test::ui;

TEST(LineSearchEndToEnd, PickTwoCitiesSeeTheLineTypeAQuantityAndPickACargoType)
{
    // The demo service runs in this process and the program is pointed at its address; it holds at
    // least 20 seeded lines to search.
    demo::InProcess demo;
    useService(demo.baseUrl());
    CloseConnections closeConnections;
    EXPECT_GE(demo::lines::seedLines().size(), 20);

    AppDelegate *delegate = tarn::test::harness::launchProgram();
    TNMainTabController *tabs = delegate->mainTabController();
    // Index 1 is the second tab, whose navigation root must be the line search and also the tab
    // controller's line-search root.
    ASSERT_TRUE(ui::tapTab(tabs, 1));
    auto *navigation = qobject_cast<tk::NavigationController *>(tabs->selectedViewController());
    ASSERT_NE(navigation, nullptr);
    auto *screen = qobject_cast<TNLineSearchViewController *>(navigation->topViewController());
    ASSERT_NE(screen, nullptr) << "tab 2 holds the line search";
    ASSERT_EQ(dynamic_cast<TNLineSearchTab *>(tabs->lineSearchViewController()), screen);
    tarn::test::settle();
    // A login may be asked for at launch; the line search itself needs none.
    if (tabs->presentedViewController())
        tabs->dismissViewController(false);
    tarn::test::settle();

    // Picking both cities starts the search; the first row becomes the line panel once the answer
    // is in.
    chooseCity(navigation, screen, true, "湖北省", "武汉市");
    chooseCity(navigation, screen, false, "广东省", "广州市");
    TARN_WAIT_UNTIL(screen->searchResponse() != nullptr);
    EXPECT_EQ(screen->cellIdArray().first(), "TNLineInfoCell2");
    EXPECT_FALSE(screen->line()->id().isEmpty());
    auto *info = qobject_cast<TNLineInfoCell2 *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->headerView()->heavyPriceLabel()->text().startsWith("重货: "));
    EXPECT_TRUE(info->headerView()->lightPriceLabel()->text().startsWith("泡货: "));
    EXPECT_TRUE(info->headerView()->distanceLabel()->text().startsWith("距离: "));

    auto *quantity = screen->cellForClass<TNLineCargoQuantityCell>();
    ASSERT_TRUE(ui::type(quantity->textField(), "5"));
    quantity->textField()->resignFirstResponder();
    // The estimate is the heavy offer's price times 5, computed in float and truncated, and must
    // not be zero.
    const auto offer = screen->searchResponse()->offerOfTransportCategoryCode(0);
    ASSERT_NE(offer, nullptr);
    const float product = float(*offer->price()) * 5.0f;
    EXPECT_EQ(info->headerView()->amountLabel()->text(), QString::number(quint64(product)));
    EXPECT_NE(info->headerView()->amountLabel()->text(), "0");
    ui::saveShot(delegate->window(), QStringLiteral("lines-e2e-line-found"));

    // The cargo-type tree is walked three levels deep; choosing a leaf pops back to the search
    // screen and fills the row with that leaf's name.
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId("TNLineCargoTypeCell"), 0)));
    auto *top = ui::waitForScreen<TNCargoTypeSelectViewController>(navigation);
    ASSERT_NE(top, nullptr);
    TARN_WAIT_UNTIL(top->tableView()->numberOfRowsInSection(0) > 0);
    ASSERT_TRUE(ui::selectRow(top->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    auto *middle = qobject_cast<TNCargoTypeSelectViewController *>(navigation->topViewController());
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(middle, top);
    ASSERT_TRUE(ui::selectRow(middle->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    auto *leafLevel = qobject_cast<TNCargoTypeSelectViewController *>(navigation->topViewController());
    ASSERT_NE(leafLevel, nullptr);
    const QString leaf = leafLevel->items().first()->name();
    ASSERT_TRUE(ui::selectRow(leafLevel->tableView(), tk::IndexPath(0, 0)));
    TARN_WAIT_UNTIL(navigation->topViewController() == screen);
    EXPECT_EQ(screen->cellForClass<TNLineCargoTypeCell>()->typeTextField()->text(), leaf);
    EXPECT_FALSE(navigation->isToolbarHidden());

    // A pair without a line: the empty panel, the chosen cities kept.
    chooseCity(navigation, screen, false, "湖北省", "宜昌市");
    TARN_WAIT_UNTIL(screen->cellIdArray().first() == "TNLineInfoCell2" && screen->line()->endCity() == "宜昌市");
    chooseCity(navigation, screen, true, "湖北省", "襄阳市");
    TARN_WAIT_UNTIL(screen->cellIdArray().first() == "TNLineInfoEmptyCell");
    EXPECT_EQ(screen->line()->startCity(), "襄阳市");
    EXPECT_EQ(screen->line()->endCity(), "宜昌市");
    EXPECT_FALSE(screen->toolbarView()->leftButton()->isEnabled());
}
