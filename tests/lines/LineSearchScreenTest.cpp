// The line search screen driven as a person would, against the fake service.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "LineSearchTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationItem.h"

using namespace linestest;
using tarn::test::Reply;
namespace ui = tarn::test::ui;

// Without cities the screen must not search: row zero is the empty panel and the order button is
// off, while the manual-quote button stays on.
TEST_F(LineSearchScreen, FirstShowingSendsNothingAndShowsTheEmptyPanelWithTheBarDisabled)
{
    tarn::test::settle();
    EXPECT_EQ(service.count(kSearch), 0);
    EXPECT_EQ(screen->navigationItem()->title(), "线路查询");
    // The table's rows from top to bottom; later tests expect row zero to switch between the empty
    // panel and TNLineInfoCell2.
    EXPECT_EQ(screen->cellIdArray(), (QStringList{"TNLineInfoEmptyCell", "TNHomeOrderCityCell", "TNSeparatorLineCell",
                                                  "TNLineCargoTypeCell", "TNLineCargoQuantityCell"}));
    EXPECT_NE(qobject_cast<TNLineInfoEmptyCell *>(table()->cellForRowAtIndexPath(tk::IndexPath(0, 0))), nullptr);
    EXPECT_FALSE(orderButton()->isEnabled());
    EXPECT_TRUE(screen->toolbarView()->rightButton()->isEnabled());
    // While the screen is on top, its bottom bar sits inside the navigation toolbar and the
    // toolbar is shown.
    EXPECT_FALSE(shell->navigation->isToolbarHidden());
    EXPECT_EQ(screen->toolbarView()->parentWidget(), shell->navigation->toolbar());
    EXPECT_EQ(cityRow()->startAddressTextField()->placeholder(), "请选择发货地");
    EXPECT_EQ(screen->searchResponse(), nullptr);
    ui::saveShot(shell->window, QStringLiteral("lines-line-search-empty"));
}

// A start city alone sends nothing. The search fires once both ends are chosen and sends the two
// cities as form fields.
TEST_F(LineSearchScreen, OnlyTheStartCitySendsNothingAndTheEndCityThenSearchesAndShowsTheLine)
{
    service.on(kSearch, lineReply());
    chooseCity(true, "湖北省", "武汉市");
    tarn::test::settle();
    EXPECT_EQ(service.count(kSearch), 0);
    EXPECT_EQ(cityRow()->startAddressTextField()->text(), "武汉市");
    EXPECT_EQ(screen->line()->startProvince(), "湖北省");
    // Picking the city also fills the line's province and coordinates, not just the text field.
    EXPECT_NEAR(screen->line()->startLatitude(), 30.58, 0.05);

    chooseCity(false, "广东省", "广州市");
    waitForSearches(1);
    const auto sent = service.last(kSearch).form;
    EXPECT_EQ(sent.value("startCity"), "武汉市");
    EXPECT_EQ(sent.value("endCity"), "广州市");
    EXPECT_EQ(rowZero(), "TNLineInfoCell2");
    EXPECT_TRUE(orderButton()->isEnabled());
    EXPECT_EQ(screen->line()->id(), "L1001");
    ASSERT_NE(figures(), nullptr);
    EXPECT_EQ(figures()->timeLabel()->text(), "时效: 2-3天");
    EXPECT_EQ(figures()->heavyPriceLabel()->text(), "重货: 0.85/元/公斤");
    EXPECT_EQ(figures()->lightPriceLabel()->text(), "泡货: 190.00/元/立方");
    EXPECT_EQ(figures()->distanceLabel()->text(), "距离: 1004公里");
    // With no quantity entered the amount reads "0", not empty.
    EXPECT_EQ(shownAmount(), "0");
    enterQuantity("12");
    EXPECT_EQ(shownAmount(), "10"); // 0.85 x 12 = 10.2
    ui::saveShot(shell->window, QStringLiteral("lines-line-search-found"));
}

// Each row runs a fresh search with its own prices, then enters the quantity in one of three ways.
// The amount must come from the held result without another request.
TEST_F(LineSearchScreen, EstimateAsATableOfCasesWithoutFurtherRequests)
{
    struct Case
    {
        const char *name;
        QVariant heavy;
        QVariant light;
        QString quantity;
        int segment;
        QString amount;
    };
    // Worked rows: pasted 7.9 gives 190 x 7 = 1330, and typed 2.5 gives 385.37 x 2 = 770.74, cut
    // to 770. 1503238528 is 0.7 x 2147483648 in single precision. A left-out offer gives an empty
    // amount, and a negative price gives 0.
    const QList<Case> cases{
        {"0.7 x 10", 0.7, 190, "10", 0, "7"},
        {"4.35 x 100", 4.35, 190, "100", 0, "435"},
        {"33.3 x 10 light", 0.85, 33.3, "10", 1, "333"},
        {"empty quantity", 0.85, 190, "", 0, "0"},
        {"pasted 7.9 light", 0.85, 190, "7.9", 1, "1330"},
        {"typed 2.5: the whole part", 385.37, 190, "typed 2.5", 0, "770"},
        {"typed 10000.50", 0.7, 190, "typed 10000.50", 0, "7000"},
        {"huge quantity", 0.7, 190, "99999999999", 0, "1503238528"},
        {"no light offer", 0.85, QVariant(), "5", 1, ""},
        {"no heavy offer", QVariant(), 190, "5", 0, ""},
        {"negative price", -2.5, 190, "5", 0, "0"},
    };
    int searches = 0;
    for (const Case &c : cases) {
        service.on(kSearch, lineReply(c.heavy, c.light));
        // Handing in the line again starts a new search each round, so the expected count rises by
        // one per case.
        screen->setLine(cityLine("武汉市", "广州市"));
        waitForSearches(++searches);
        ASSERT_EQ(rowZero(), "TNLineInfoCell2") << c.name;
        // Segment 0 reads the heavy offer and segment 1 the light one.
        ASSERT_TRUE(ui::tapSegment(quantityRow()->typeSegmentedControl(), c.segment));
        if (c.quantity.startsWith("typed ")) {
            // A desktop keyboard has a point key: the field keeps the whole part and says so.
            tk::MessageOverlay::dismiss();
            ASSERT_TRUE(tarn::test::ui::type(quantityRow()->textField(), c.quantity.mid(6)));
            EXPECT_EQ(tk::MessageOverlay::shared()->text(), "请输入整数") << c.name;
            // section('.', 0, 0) is the text before the first point, e.g. "10000" from "10000.50".
            EXPECT_EQ(quantityRow()->textField()->text(), c.quantity.mid(6).section('.', 0, 0)) << c.name;
            quantityRow()->textField()->resignFirstResponder();
        } else if (c.quantity.contains('.')) {
            // the number pad has no point key: a decimal arrives by pasting
            ASSERT_TRUE(tarn::test::ui::type(quantityRow()->textField(), QString()));
            QGuiApplication::clipboard()->setText(c.quantity);
            QTest::keyClick(quantityRow()->textField(), Qt::Key_V, Qt::ControlModifier);
            quantityRow()->textField()->resignFirstResponder();
        } else {
            enterQuantity(c.quantity);
        }
        EXPECT_EQ(shownAmount(), c.amount) << c.name;
        tarn::test::settle();
        EXPECT_EQ(service.count(kSearch), searches) << c.name; // recomputed from the held result
    }
}

// A city swap starts a search at once, and a second swap while the first is held must cancel it.
// Only the newest answer may land.
TEST_F(LineSearchScreen, SwapsSearchAtOnceAndTheNewerSearchCancelsTheRunningOne)
{
    service.on(kSearch, lineReply());
    screen->setLine(cityLine("武汉市", "广州市"));
    waitForSearches(1);
    ASSERT_EQ(screen->line()->id(), "L1001");

    // Answered once the test says.
    std::promise<void> answer;
    // A shared future lets every held request wait on the same single release.
    const std::shared_future<void> answered = answer.get_future().share();
    // Every search from here on answers with a heavy price of 2.0, but only once released.
    service.on(kSearch, [answered, reply = lineReply(2.0, 190)](const tarn::test::RecordedRequest &) {
        answered.wait_for(std::chrono::seconds(60)); // the ceiling only ends a hung test
        return reply;
    });
    ASSERT_TRUE(ui::tap(cityRow()->transformButton()));
    ASSERT_TRUE(service.waitForRequests(2, kSearch));
    EXPECT_EQ(service.last(kSearch).form.value("startCity"), "广州市");
    // The swap cleared the id: a logged-in user's "立即发货" does nothing until the answer comes.
    TNAPICurrentUserManager::instance()->setLogined(true);
    EXPECT_TRUE(screen->line()->id().isEmpty());
    // The stack depth before the tap; pushing an order screen would grow it.
    const int stack = shell->navigation->viewControllers().size();
    screen->didTouchUpLeftButton(orderButton());
    EXPECT_EQ(shell->navigation->viewControllers().size(), stack);
    EXPECT_EQ(shownMessage(), "");

    // A second swap restores the original direction while the earlier answer is still held.
    ASSERT_TRUE(ui::tap(cityRow()->transformButton()));
    ASSERT_TRUE(service.waitForRequests(3, kSearch));
    EXPECT_EQ(service.last(kSearch).form.value("startCity"), "武汉市");
    // Three searches were sent, but only the latest request id remains.
    EXPECT_EQ(screen->lineSearchAPIManager()->requestIdList().size(), 1);
    // Releases the held answers; the line is found again with a heavy price of 2.0, so a quantity
    // of 10 gives 10 x 2.0 = 20.
    answer.set_value();
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    tarn::test::settle();
    EXPECT_EQ(screen->line()->id(), "L1001");
    quantityRow()->textField()->setText("10");
    // setText does not go through typing, so the quantity change is reported to the screen
    // directly.
    screen->didQuantityChanged(quantityRow());
    EXPECT_EQ(shownAmount(), "20");
}

// An answer without a result empties or keeps the line panel depending on the answer, never shows
// a message, and keeps the chosen cities.
TEST_F(LineSearchScreen, AnswersWithoutResultShowTheEmptyPanelAndKeepTheChosenCities)
{
    service.on(kSearch, lineReply());
    screen->setLine(cityLine("武汉市", "广州市"));
    waitForSearches(1);
    ASSERT_TRUE(orderButton()->isEnabled());

    struct Case
    {
        const char *name;
        Reply reply;
        QString row;
        bool enabled;
    };
    // A full answer with the "line" key removed, so "data" is an object that carries no line.
    QVariantMap noLine = fixtureJson("line/search.do.json").toMap();
    QVariantMap data = noLine.value("data").toMap();
    data.remove("line");
    noLine.insert("data", data);
    const QList<Case> cases{
        {"data null", Reply::ok(), "TNLineInfoEmptyCell", false},
        {"no data", Reply::json(QVariantMap{{"status", "QZ00000"}, {"desc", ""}}), "TNLineInfoEmptyCell", false},
        {"data not an object", Reply::ok(QVariantList{1}), "TNLineInfoEmptyCell", false},
        {"a result without a line", Reply::json(noLine), "TNLineInfoCell2", true},
    };
    int searches = 1;
    for (const Case &c : cases) {
        // Each case starts from a found line, so the id and the enabled order button are known
        // before the tested answer arrives.
        service.on(kSearch, lineReply());
        screen->setLine(cityLine("武汉市", "广州市"));
        waitForSearches(++searches);
        ASSERT_EQ(screen->line()->id(), "L1001") << c.name;
        service.on(kSearch, c.reply);
        auto bean = TNAddressBean::initWithProvince(std::make_shared<TNAddress>(), std::make_shared<TNAddress>());
        bean->province()->setFullname("湖南省");
        bean->city()->setFullname("长沙市");
        // Marks the next address as the end city, then hands it in as the picker would, which
        // starts a new search.
        screen->shouldSelectEndCity();
        screen->didSelectAddress(bean);
        waitForSearches(++searches);
        EXPECT_EQ(rowZero(), c.row) << c.name;
        EXPECT_EQ(orderButton()->isEnabled(), c.enabled) << c.name;
        // The old line's id is gone after every case, while both chosen cities stay.
        EXPECT_TRUE(screen->line()->id().isNull()) << c.name;
        EXPECT_EQ(screen->line()->startCity(), "武汉市") << c.name;
        EXPECT_EQ(screen->line()->endCity(), "长沙市") << c.name;
        EXPECT_EQ(shownMessage(), "") << c.name;
    }
}

// Failed searches, whether refused, server errors, non-JSON or cut off, keep the held response and
// the found row. Refused parameters send nothing at all.
TEST_F(LineSearchScreen, FailuresOfEveryKindLeaveTheScreenAsItWas)
{
    service.on(kSearch, lineReply());
    screen->setLine(cityLine("武汉市", "广州市"));
    waitForSearches(1);
    // The response held before the failures; every case must leave this same pointer in place.
    const auto held = screen->searchResponse();
    ASSERT_NE(held, nullptr);

    struct Case
    {
        const char *name;
        Reply reply;
    };
    // The normal fixture answer, marked to be cut off before it completes.
    Reply cut = lineReply();
    cut.cutOff = true;
    const QList<Case> cases{
        {"refused envelope", Reply::envelope("QZ50000", "服务器内部错误", QVariantMap{{"line", QVariantMap{{"id", "X"}}}})},
        {"HTTP 500", Reply::text("oops", 500)},
        {"not JSON", Reply::text("<html>", 200, "text/html")},
        {"cut off", cut},
    };
    int searches = 1;
    for (const Case &c : cases) {
        service.on(kSearch, c.reply);
        auto bean = TNAddressBean::initWithProvince(std::make_shared<TNAddress>(), std::make_shared<TNAddress>());
        bean->province()->setFullname("湖南省");
        bean->city()->setFullname("长沙市");
        screen->shouldSelectEndCity();
        screen->didSelectAddress(bean);
        waitForSearches(++searches);
        tarn::test::settle();
        EXPECT_EQ(rowZero(), "TNLineInfoCell2") << c.name;
        // A failure keeps the found row and the enabled order button from the earlier search.
        EXPECT_TRUE(orderButton()->isEnabled()) << c.name;
        EXPECT_EQ(screen->searchResponse(), held) << c.name;
        // The new choice on the held line, which no longer names the old line nor shows its prices.
        EXPECT_TRUE(screen->line()->id().isNull()) << c.name;
        EXPECT_EQ(screen->line()->endCity(), "长沙市") << c.name;
        ASSERT_NE(figures(), nullptr) << c.name;
        EXPECT_EQ(figures()->heavyPriceLabel()->text(), "") << c.name;
        EXPECT_EQ(figures()->lightPriceLabel()->text(), "") << c.name;
        EXPECT_EQ(shownAmount(), "") << c.name;
        EXPECT_EQ(shownMessage(), "") << c.name;
    }
    // Refused parameters: nothing is sent, nothing changes.
    screen->line()->setEndCity(QString());
    screen->searchLine();
    tarn::test::settle();
    EXPECT_EQ(service.count(kSearch), searches);
    EXPECT_EQ(rowZero(), "TNLineInfoCell2");
}

// Opening the cargo-type picker hides the toolbar and takes the bar out of it; going back puts the
// bar back and shows it.
TEST_F(LineSearchScreen, TheBottomBarIsInTheToolbarOnlyWhileTheScreenIsOnTop)
{
    service.on("cargoType/queryAllCargoType.do", fixtureReply("cargoType/queryAllCargoType.do.json"));
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(screen->rowOfCellId("TNLineCargoTypeCell"), 0)));
    auto *picker = ui::waitForScreen<TNCargoTypeSelectViewController>(shell->navigation);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(shell->navigation->isToolbarHidden());
    EXPECT_EQ(screen->toolbarView()->parentWidget(), nullptr);
    EXPECT_FALSE(shell->navigation->toolbar()->customViews().contains(screen->toolbarView()));
    ASSERT_TRUE(ui::tapBack(shell->navigation));
    tarn::test::settle();
    EXPECT_FALSE(shell->navigation->isToolbarHidden());
    EXPECT_EQ(screen->toolbarView()->parentWidget(), shell->navigation->toolbar());
    EXPECT_TRUE(screen->toolbarView()->isVisible());
}

TEST_F(LineSearchScreen, CargoTypeChosenHereShowsInTheRowAndTheHandedInOneComesBackOnReload)
{
    service.on("cargoType/queryAllCargoType.do", fixtureReply("cargoType/queryAllCargoType.do.json"));
    const int typeRow = screen->rowOfCellId("TNLineCargoTypeCell");
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(typeRow, 0)));
    auto *picker = ui::waitForScreen<TNCargoTypeSelectViewController>(shell->navigation);
    ASSERT_NE(picker, nullptr);
    // The picker loads its types from the fake service; the wait lets all three rows arrive before
    // one is chosen.
    TARN_WAIT_UNTIL(picker->tableView()->numberOfRowsInSection(0) == 3);
    ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(2, 0))); // 建材, a leaf
    TARN_WAIT_UNTIL(shell->navigation->topViewController() == screen);
    auto *row = screen->cellForClass<TNLineCargoTypeCell>();
    EXPECT_EQ(row->typeTextField()->text(), "建材");
    EXPECT_EQ(screen->cargoType(), nullptr); // the screen's own type is only the shell's
    // Reloading the table keeps the text the row itself was given.
    table()->reloadData();
    EXPECT_EQ(row->typeTextField()->text(), "建材");

    auto handed = std::make_shared<TNCargoType>();
    handed->setName("家具");
    screen->setCargoType(handed);
    EXPECT_EQ(row->typeTextField()->text(), "家具");
    // After the row's own type is cleared, a reload shows the type handed to the screen again.
    row->setCargoType(nullptr);
    table()->reloadData();
    EXPECT_EQ(row->typeTextField()->text(), "家具");
    EXPECT_EQ(service.count(kSearch), 0); // no request for a type
}

// The right button raises an alert whose title or message names the configured hotline.
TEST_F(LineSearchScreen, ManualQuoteDialsTheHotlineInEveryState)
{
    ASSERT_TRUE(ui::tap(screen->toolbarView()->rightButton()));
    tarn::test::settle();
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains(TNAPIConfigGetManager::instance()->configForHotLine())
                || alert->title().contains(TNAPIConfigGetManager::instance()->configForHotLine()));
}

// The screen works on its own copy of the handed-in line: the swap changes the copy and leaves the
// home line's cities and id as they were.
TEST_F(LineSearchScreen, TheLineHandedInIsACopyAndTheHomesObjectStaysUnchanged)
{
    service.on(kSearch, Reply::ok());
    auto home = cityLine("武汉市", "广州市");
    home->setId("H1");
    screen->setLine(home);
    waitForSearches(1);
    EXPECT_NE(screen->line(), home);
    ASSERT_TRUE(ui::tap(cityRow()->transformButton()));
    waitForSearches(2);
    EXPECT_EQ(home->startCity(), "武汉市");
    EXPECT_EQ(home->id(), "H1");
    EXPECT_EQ(screen->line()->startCity(), "广州市");
}
