// The home screen in the program's own shell, driven as a person would against the fake service: its rows, the
// home answer in its good and broken forms, the hand-over to the line-search tab, the city pair, the hotline.
#include <QPointer>
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "ui/TNAddressDirectCityCell.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "lines/TNHomeCargoTypeCell.h"
#include "lines/TNHomeDescriptionCell.h"
#include "lines/TNHomeHotLineItemCell.h"
#include "lines/TNHomeHotLineListCell.h"
#include "lines/TNHomeIntroCell.h"
#include "lines/TNHomeNewsCell.h"
#include "lines/TNHomeOrderCell.h"
#include "lines/TNHomeOrderCityCell.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBar.h"

using namespace hometest;
using linestest::fixtureJson;
using linestest::fixtureReply;
using linestest::shownMessage;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using tk::IndexPath;
namespace ui = tarn::test::ui;

namespace {

const QString kHomeScreenHome = QStringLiteral("index/home.do");

// Each test builds its own fake service and shell. Members are destroyed in reverse order, so
// m_shell goes first, then closeConnections, then service, and the shell never outlives the
// service it talks to.
class HomeScreen : public ::testing::Test
{
protected:
    // The home screen sends its request as soon as the shell builds it. Any test that wants
    // another answer must call service.on before its first shell() call. A later service.on for
    // the same path replaces this default, as the broken-answer cases rely on.
    void SetUp() override
    {
        linestest::useService(service.baseUrl());
        registerFakeLineSearch();
        // This fixture gives four hot lines and two banner pictures, the numbers most tests check
        // against.
        service.on(kHomeScreenHome, fixtureReply("index/home.do.json"));
    }
    // The shell starts at the first use, after each test has scripted its answers.
    HomeShell &shell()
    {
        if (!m_shell)
            m_shell = std::make_unique<HomeShell>();
        return *m_shell;
    }
    TNHomeTableViewController *home() { return shell().home(); }
    // The wait needs both conditions. A request count of at least one alone could pass before the
    // answer is handled, and isLoading alone could be false before the request leaves. settle then
    // lets the table redraw with the answer. EXPECT is used instead of ASSERT because gtest's
    // ASSERT macros only work in functions returning void.
    TNHomeTableViewController *loadedHome()
    {
        TNHomeTableViewController *screen = home();
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        tarn::test::waitUntil(
            [&] { return service.count(kHomeScreenHome) >= 1 && !screen->homeManager()->isLoading(); });
        tarn::test::settle();
        return screen;
    }
    // qobject_cast gives nullptr when the cell at that row is not a T, so a wrong row index shows
    // up as a null check failure, not as a bad cast.
    template <class T>
    T *row(int index)
    {
        return qobject_cast<T *>(home()->tableView()->cellForRowAtIndexPath(IndexPath(index, 0)));
    }
    // Row 4 is the hot-line strip in the thirteen-row order checked by the first test.
    TNHomeHotLineListCell *strip() { return row<TNHomeHotLineListCell>(4); }
    // Cards sit two to a page, so items beyond the first page only get a cell after the collection
    // is scrolled to them and laid out. That is why the scroll and settle come before the lookup.
    TNHomeHotLineItemCell *card(int item)
    {
        tk::CollectionView *collection = strip()->collectionView();
        collection->scrollToItem(IndexPath(item, 0), tk::CollectionView::ScrollPosition::Left, false);
        tarn::test::settle();
        return qobject_cast<TNHomeHotLineItemCell *>(collection->cellForItem(IndexPath(item, 0)));
    }
    // Chooses a municipality (index in the municipality row) for one side of the city row.
    void chooseMunicipality(bool start, int index)
    {
        auto *cities = row<TNHomeOrderCityCell>(7);
        ASSERT_NE(cities, nullptr);
        // The row is scrolled to the middle before the tap so its buttons are on screen for
        // ui::tap.
        home()->tableView()->scrollToRowAtIndexPath(IndexPath(7, 0), tk::TableView::ScrollPosition::Middle, false);
        ASSERT_TRUE(ui::tap(start ? cities->startAddressSelectButton() : cities->endAddressSelectButton()));
        auto *picker = ui::waitForScreen<TNAddressSelectViewController>(shell().navigation());
        ASSERT_NE(picker, nullptr);
        auto *direct
            = qobject_cast<TNAddressDirectCityCell *>(picker->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
        ASSERT_NE(direct, nullptr);
        ASSERT_TRUE(ui::tap(direct->cityButtons().at(index)));
        tarn::test::settle();
        ASSERT_EQ(shell().navigation()->topViewController(), home());
    }
    // Row 11 holds the query and phone buttons. It is scrolled into view first because the tap
    // targets a real on-screen button.
    void tapQuery()
    {
        home()->tableView()->scrollToRowAtIndexPath(IndexPath(11, 0), tk::TableView::ScrollPosition::Middle, false);
        ASSERT_TRUE(ui::tap(row<TNHomeOrderCell>(11)->queryPriceButton()));
    }

    FakeService service;
    linestest::CloseConnections closeConnections;
    // The shell stays empty until shell() is first called, which lets a test script answers before
    // the home request is sent.
    std::unique_ptr<HomeShell> m_shell;
};

} // namespace

TEST_F(HomeScreen, IsTheFirstTabsRootWithThirteenRowsInOrderOverThePageBackground)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shell().tabs()->selectedIndex(), 0);
    EXPECT_EQ(service.count(kHomeScreenHome), 1);
    // The home request carries no form fields, logged in or not.
    EXPECT_TRUE(service.last(kHomeScreenHome).form.isEmpty());
    const QStringList expected{"TNHomeIntroCell",       "TNSeparatorLineCell", "TNHomeNewsCell",
                               "TNSeparatorLineCell",   "TNHomeHotLineListCell", "TNSeparatorLineCell",
                               "TNHomeSeparatorCell",   "TNHomeOrderCityCell", "TNSeparatorLineCell",
                               "TNHomeCargoTypeCell",   "TNSeparatorLineCell", "TNHomeOrderCell",
                               "TNHomeDescriptionCell"};
    tk::TableView *table = screen->tableView();
    // The row count is asserted before the loop, so an index in the loop cannot run past the
    // table.
    ASSERT_EQ(table->numberOfRowsInSection(0), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        tk::TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(i, 0));
        ASSERT_NE(cell, nullptr) << i;
        // The check is by registered class name and isKindOf, so a subclass of the expected cell
        // would also pass.
        EXPECT_TRUE(tk::ClassRegistry::isKindOf(cell, expected[i])) << i;
    }
    // Fixed heights of the rows that state them.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 189);
    // Rows 4, 7 and 9 report fixed heights. Rows without a stated height are not checked.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(4, 0)).height(), 90);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(7, 0)).height(), 50);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(9, 0)).height(), 50);
    EXPECT_EQ(table->backgroundColor(), QColor(0xF0, 0xF2, 0xF5));
    EXPECT_EQ(table->separatorStyle(), tk::TableView::SeparatorStyle::None);
    // A refresh header is attached to the table. Later tests pull it through beginRefreshing.
    EXPECT_NE(tk::RefreshHeader::of(table), nullptr);
    // Declared, never shown.
    EXPECT_EQ(screen->backgroundView()->imageView()->imageName(), "01.png");
    EXPECT_FALSE(screen->backgroundView()->isVisible());

    // The bar: logo at the left, message icon at the right, the home's bar picture.
    ASSERT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_NE(screen->navigationItem()->leftBarButtonItem()->customView(), nullptr);
    ASSERT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(shell().navigation()->isNavigationBarHidden());
    EXPECT_TRUE(shell().navigation()->isToolbarHidden());
    EXPECT_EQ(shell().navigation()->navigationBar()->backgroundImage().name(), "topbar_home.png");

    // Fixed texts.
    EXPECT_EQ(row<TNHomeNewsCell>(2)->infoLabel()->text(), "云驼物流上线啦!");
    EXPECT_EQ(row<TNHomeCargoTypeCell>(9)->typeTextField()->placeholder(), "请选择货物类型");
    EXPECT_EQ(row<TNHomeCargoTypeCell>(9)->typeLabel()->text(), "货物类型");
    EXPECT_EQ(row<TNHomeOrderCell>(11)->queryPriceButton()->currentTitle(), "查询运价");
    EXPECT_EQ(row<TNHomeOrderCell>(11)->phoneCallButton()->currentTitle(), "电话下单");
    // The two order buttons in row 11 are told apart by tag: 1 for the query, 2 for the phone
    // order.
    EXPECT_EQ(row<TNHomeOrderCell>(11)->queryPriceButton()->tag(), 1);
    EXPECT_EQ(row<TNHomeOrderCell>(11)->phoneCallButton()->tag(), 2);
    EXPECT_EQ(row<TNHomeOrderCityCell>(7)->startAddressTextField()->placeholder(), "请选择发货地");
    // The description row is built from the configured hotline, so this follows whatever the
    // configuration manager holds at load time.
    EXPECT_TRUE(row<TNHomeDescriptionCell>(12)->descLabel()->plainText().contains(
        TNAPIConfigGetManager::instance()->configForHotLine()));

    // The answer: four cards, the banner's two pictures in order.
    ASSERT_EQ(screen->hotLineVos().size(), 4);
    EXPECT_EQ(strip()->collectionView()->numberOfItemsInSection(0), 4);
    // The banner URLs come from the fixture's adList, in its order.
    EXPECT_EQ(row<TNHomeIntroCell>(0)->carousel()->imageURLStrings(),
              (QStringList{"http://127.0.0.1:1/banner1.png", "http://127.0.0.1:1/banner2.png"}));
    EXPECT_DOUBLE_EQ(row<TNHomeIntroCell>(0)->carousel()->autoScrollTimeInterval(), 4.0);
    ui::saveShot(shell().window(), QStringLiteral("lines-home"));
    // The second shot scrolls to the last row, 12, so both screenshots together cover the whole
    // table.
    table->scrollToRowAtIndexPath(IndexPath(12, 0), tk::TableView::ScrollPosition::Bottom, false);
    tarn::test::settle();
    ui::saveShot(shell().window(), QStringLiteral("lines-home-bottom"));
}

TEST_F(HomeScreen, CardsShowRouteAndPriceLinesTwoToAPage)
{
    ASSERT_NE(loadedHome(), nullptr);
    TNHomeHotLineItemCell *first = card(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hotLineView()->titleLabel()->text(), "特价线路");
    EXPECT_EQ(first->hotLineView()->addressLabel()->text(), "武汉市 - 广州市");
    // A price line is category, a colon, the price with two decimals, then a slash and the unit.
    // For example, 120 with unit 吨 shows as 120.00/吨.
    EXPECT_EQ(first->hotLineView()->heavyPriceLabel()->plainText(), "重货: 120.00/吨");
    EXPECT_EQ(first->hotLineView()->lightPriceLabel()->plainText(), "轻货: 8.50/方");
    // Two cards fill the collection width rounded down to even. A 375-wide collection gives 374,
    // so each card is 187 wide.
    EXPECT_EQ(first->width() * 2, strip()->collectionView()->width() - strip()->collectionView()->width() % 2);
    EXPECT_EQ(first->hotLineView()->titleLabel()->textColor(), QColor(0xE9, 0x55, 0x55));
    TNHomeHotLineItemCell *second = card(1);
    ASSERT_NE(second, nullptr);
    // A hot line without a title still gets a single space, which keeps the label's height.
    EXPECT_EQ(second->hotLineView()->titleLabel()->text(), " ");
    // No light-cargo offer: an empty light price line.
    EXPECT_EQ(second->hotLineView()->heavyPriceLabel()->plainText(), "重货: 135.50/吨");
    EXPECT_TRUE(second->hotLineView()->lightPriceLabel()->plainText().trimmed().isEmpty());
}

TEST_F(HomeScreen, BrokenHomeAnswersCrashNothingAndShowNoNullTexts)
{
    // Each case pairs a scripted answer with the hot-line count the screen should end with.
    struct Case
    {
        const char *name;
        Reply reply;
        int hotLines;
    };
    // QVariant maps and lists are copied out by value. Every edited level must therefore be put
    // back into its parent, up to data and then nullCity, or the edit is lost.
    QVariantMap nullCity = fixtureJson("index/home.do.json").toMap();
    {
        QVariantMap data = nullCity.value("data").toMap();
        QVariantList lineVos = data.value("lineVos").toList();
        QVariantMap first = lineVos.first().toMap();
        QVariantMap line = first.value("line").toMap();
        // A null start city should give an empty left side of the route, as checked on the first
        // card after the loop.
        line.insert("start_city", QVariant::fromValue(nullptr));
        line.insert("line_url", QVariant::fromValue(nullptr));
        first.insert("line", line);
        QVariantList offers = first.value("offers").toList();
        QVariantMap offer = offers.first().toMap();
        offer.insert("transport_category_name", QVariant::fromValue(nullptr));
        // With the price removed and the category null, the heavy line falls back to 0.00 with no
        // category in front.
        offer.remove("price");
        offers[0] = offer;
        first.insert("offers", offers);
        lineVos[0] = first;
        // Three entries are added to the fixture's four. Two are passed over and one is kept,
        // which gives the expected count of 5.
        lineVos.append(QVariantMap{{"offers", "none"}});           // wrong kind: passed over
        lineVos.append(42);                                        // not an object: passed over
        lineVos.append(QVariantMap{{"line", QVariant::fromValue(nullptr)}}); // a hot line without a line
        data.insert("lineVos", lineVos);
        // Without adList the banner gets no pictures, which the per-case banner check relies on
        // for this case too.
        data.remove("adList");
        nullCity.insert("data", data);
    }
    const QList<Case> cases {
        { "data null", Reply::ok(), 0 },
        { "data a text", Reply::ok(QStringLiteral("home")), 0 },
        { "lists null",
          Reply::ok(
              QVariantMap { { "lineVos", QVariant::fromValue(nullptr) }, { "adList", QVariant::fromValue(nullptr) } }),
          0 },
        { "lists of the wrong kind", Reply::ok(QVariantMap { { "lineVos", "x" }, { "adList", 7 } }), 0 },
        { "missing and null fields", Reply::json(nullCity), 5 },
    };
    // Counting answered requests makes the wait below match the request of this case. Without it,
    // the count from an earlier case could end the wait too early.
    int answered = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.on(kHomeScreenHome, c.reply);
        // Only the first case builds the shell, which sends the first request by itself. Later
        // cases reload through loadData on the same screen.
        if (!m_shell) {
            ASSERT_NE(loadedHome(), nullptr);
        } else {
            home()->loadData();
        }
        ++answered;
        TARN_WAIT_UNTIL(service.count(kHomeScreenHome) == answered && !home()->homeManager()->isLoading());
        tarn::test::settle();
        EXPECT_EQ(home()->hotLineVos().size(), c.hotLines);
        // The model and the strip must agree, so the strip is reloaded even when the count drops
        // to zero.
        EXPECT_EQ(strip()->collectionView()->numberOfItemsInSection(0), c.hotLines);
        // Malformed but successful answers raise no message at all.
        EXPECT_TRUE(shownMessage().isEmpty()) << shownMessage().toStdString();
        // The banner keeps its placeholder: no answer here named a picture.
        EXPECT_TRUE(row<TNHomeIntroCell>(0)->carousel()->imageURLStrings().isEmpty());
    }
    // The loop ends on the nullCity case, so its five cards are what the rest of the test
    // inspects.
    TNHomeHotLineItemCell *first = card(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hotLineView()->addressLabel()->text(), " - 广州市");
    EXPECT_EQ(first->hotLineView()->heavyPriceLabel()->plainText(), ": 0.00/吨");
    for (int i = 0; i < 5; ++i) {
        TNHomeHotLineItemCell *item = card(i);
        ASSERT_NE(item, nullptr);
        for (tk::Label *label : {item->hotLineView()->addressLabel(), item->hotLineView()->heavyPriceLabel(),
                                 item->hotLineView()->lightPriceLabel()})
            EXPECT_FALSE(label->plainText().contains("null")) << i;
    }
    // A hot line without a line only selects the line-search tab.
    ASSERT_TRUE(ui::tap(card(4)));
    tarn::test::settle();
    EXPECT_EQ(shell().tabs()->selectedIndex(), 1);
    ASSERT_NE(shell().lineSearch(), nullptr);
    EXPECT_TRUE(shell().lineSearch()->lines.isEmpty());
}

TEST_F(HomeScreen, ServerTextsGoIntoThePriceLinesEscaped)
{
    QVariantMap answer = fixtureJson("index/home.do.json").toMap();
    QVariantMap data = answer.value("data").toMap();
    QVariantList lineVos = data.value("lineVos").toList();
    QVariantMap first = lineVos.first().toMap();
    QVariantList offers = first.value("offers").toList();
    QVariantMap offer = offers.first().toMap();
    // Markup in the category and unit must come out as literal characters in the composed line,
    // not as formatting.
    offer.insert("transport_category_name", "<b>重货</b>");
    offer.insert("unit", "吨&<i>");
    offers[0] = offer;
    first.insert("offers", offers);
    lineVos[0] = first;
    data.insert("lineVos", lineVos);
    answer.insert("data", data);
    service.on(kHomeScreenHome, Reply::json(answer));
    ASSERT_NE(loadedHome(), nullptr);
    TNHomeHotLineItemCell *item = card(0);
    ASSERT_NE(item, nullptr);
    // Worked through the format: category "<b>重货</b>", then ": ", then 120.00, then "/", then unit
    // "吨&<i>".
    EXPECT_EQ(item->hotLineView()->heavyPriceLabel()->plainText(), "<b>重货</b>: 120.00/吨&<i>");
}

TEST_F(HomeScreen, FailuresShowTheirTextsKeepTheRowsAndALaterRefreshFills)
{
    // A 500 status with a plain-text body counts as a failed answer, so the busy text is shown.
    service.on(kHomeScreenHome, Reply::text("oops", 500));
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    TARN_WAIT_UNTIL(shownMessage() == "服务器繁忙, 请稍候再试");
    // After the failure the strip is empty, yet the table keeps all its rows, as the row lookups
    // that follow show.
    EXPECT_EQ(screen->hotLineVos().size(), 0);
    EXPECT_TRUE(row<TNHomeIntroCell>(0)->carousel()->imageURLStrings().isEmpty());

    service.on(kHomeScreenHome, fixtureReply("index/home.do.json"));
    // A pull-to-refresh with the good fixture fills the screen. The wait is on the model count
    // because the answer arrives asynchronously.
    tk::RefreshHeader::of(screen->tableView())->beginRefreshing();
    TARN_WAIT_UNTIL(screen->hotLineVos().size() == 4);
    // The header has to end its refreshing state once the answer is handled.
    EXPECT_FALSE(tk::RefreshHeader::of(screen->tableView())->isRefreshing());
    EXPECT_EQ(row<TNHomeIntroCell>(0)->carousel()->imageURLStrings().size(), 2);

    // A refused answer and no network keep what is shown.
    struct Case
    {
        Reply reply;
        bool reachable;
        QString shown;
    };
    // The first case is a refused answer in the service's envelope. The second has a good answer
    // but no network, so the no-network text wins and the fixture plays no part.
    const QList<Case> cases{
        {Reply::envelope("QZ50000", "服务器内部错误"), true, "服务器繁忙, 请稍候再试"},
        {fixtureReply("index/home.do.json"), false, "网络未连接"},
    };
    for (const Case &c : cases) {
        // The overlay is dismissed first so the wait below sees this case's text and not the one
        // left from the case before.
        tk::MessageOverlay::dismiss();
        service.on(kHomeScreenHome, c.reply);
        fd::Reachability::instance().setStatusForTesting(c.reachable ? fd::Reachability::Status::Reachable
                                                                     : fd::Reachability::Status::NotReachable);
        tk::RefreshHeader::of(screen->tableView())->beginRefreshing();
        TARN_WAIT_UNTIL(shownMessage() == c.shown);
        TARN_WAIT_UNTIL(!tk::RefreshHeader::of(screen->tableView())->isRefreshing());
        // Both failures leave the four hot lines and two pictures from the last good answer
        // untouched.
        EXPECT_EQ(screen->hotLineVos().size(), 4);
        EXPECT_EQ(row<TNHomeIntroCell>(0)->carousel()->imageURLStrings().size(), 2);
    }
}

TEST_F(HomeScreen, ARefreshWhileLoadingReplacesTheRunningRequest)
{
    Gate gate; // the first answer waits until the refresh replaced its request
    Reply slow = fixtureReply("index/home.do.json");
    // The gate holds the first answer back until the test opens it, so the request is still
    // running when loadData is called again.
    slow.gate = gate.handle();
    service.on(kHomeScreenHome, slow);
    TNHomeTableViewController *screen = home();
    ASSERT_NE(screen, nullptr);
    // No loadData call was made here: this request is the one the screen sent when it was built.
    ASSERT_TRUE(service.waitForRequests(1, kHomeScreenHome));
    // The manager is kept in a shared_ptr so the test can check its state across the reload.
    std::shared_ptr<RTAPIBaseManager> manager = screen->homeManager();
    EXPECT_TRUE(manager->isLoading());
    screen->loadData();
    // After the second loadData the manager still tracks a single request id. The running request
    // was replaced, not joined by a second one.
    EXPECT_EQ(manager->requestIdList().size(), 1);
    gate.open();
    // The second request only reaches the service after the first answer is released.
    ASSERT_TRUE(service.waitForRequests(2, kHomeScreenHome));
    TARN_WAIT_UNTIL(!manager->isLoading());
    // The four lines come from the answer that was not cancelled.
    EXPECT_EQ(screen->hotLineVos().size(), 4);
    // Nothing stays pending: the replaced request was cancelled, the launch's own requests end too.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
}

TEST_F(HomeScreen, HotLineTapHandsACopyOfItsLineToTheLineSearchTab)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    // The composed line and cargo type play no part.
    chooseMunicipality(true, 0);
    ASSERT_TRUE(ui::tap(card(3)));
    tarn::test::settle();
    EXPECT_EQ(shell().tabs()->selectedIndex(), 1);
    FakeLineSearch *target = shell().lineSearch();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->lines.size(), 1);
    // A hot-line tap hands no cargo type, even though the cargo row exists.
    EXPECT_TRUE(target->cargoTypes.isEmpty());
    const std::shared_ptr<TNLine> handed = target->lines.first();
    const std::shared_ptr<TNLine> own = screen->hotLineVos().at(3)->line();
    // The handed line is a separate object with the same content, so the search tab can change it
    // freely.
    EXPECT_NE(handed, own);
    EXPECT_EQ(handed->toDictionary(), own->toDictionary());
    EXPECT_EQ(handed->startCity(), "郑州市");
    // exchange swaps start and end on the handed copy only. The card's own line keeps 郑州市, and the
    // home's composed line keeps the 北京市 chosen earlier.
    handed->exchange(); // the receiving screen changes its line
    EXPECT_EQ(own->startCity(), "郑州市");
    EXPECT_EQ(screen->line()->startCity(), "北京市");
}

TEST_F(HomeScreen, PriceQueryNeedsBothCitiesAndHandsTheHomesOwnLineAndTheCargoType)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    tapQuery();
    // With no city chosen, the query stops at the start-city prompt and stays on tab 0.
    EXPECT_EQ(shownMessage(), "请选择发货城市");
    EXPECT_EQ(shell().tabs()->selectedIndex(), 0);

    // Only the end city: still the start city is asked for.
    tk::MessageOverlay::dismiss();
    chooseMunicipality(false, 2);
    tapQuery();
    EXPECT_EQ(shownMessage(), "请选择发货城市");
    tk::MessageOverlay::dismiss();
    chooseMunicipality(true, 0);
    auto *cities = row<TNHomeOrderCityCell>(7);
    EXPECT_EQ(cities->startAddressTextField()->text(), "北京市");
    EXPECT_EQ(cities->endAddressTextField()->text(), "上海市");
    // The city cell and the home screen share one line object, so a choice in the picker is
    // visible to the query at once.
    EXPECT_EQ(cities->line(), screen->line());
    EXPECT_EQ(screen->line()->startProvince(), "北京市");
    // Choosing a municipality also fills its coordinates. The tolerance of 0.1 allows for the
    // stored precision.
    EXPECT_NEAR(screen->line()->startLatitude(), 39.9, 0.1);
    EXPECT_NEAR(screen->line()->endLongitude(), 121.47, 0.1);

    tapQuery();
    tarn::test::settle();
    EXPECT_EQ(shell().tabs()->selectedIndex(), 1);
    FakeLineSearch *target = shell().lineSearch();
    ASSERT_EQ(target->lines.size(), 1);
    // Unlike a hot-line tap, the price query hands over the home's own line object.
    EXPECT_EQ(target->lines.first(), screen->line()); // the very object
    EXPECT_TRUE(target->cargoTypes.isEmpty());

    // With a cargo type chosen in the picker, it goes along.
    service.on(QStringLiteral("cargoType/queryAllCargoType.do"), fixtureReply("cargoType/queryAllCargoType.do.json"));
    // The query moved the shell to tab 1, so the test returns to tab 0 before using the home
    // screen again.
    ASSERT_TRUE(ui::tapTab(shell().tabs(), 0));
    screen->tableView()->scrollToRowAtIndexPath(IndexPath(9, 0), tk::TableView::ScrollPosition::Middle, false);
    ASSERT_TRUE(ui::selectRow(screen->tableView(), IndexPath(9, 0)));
    auto *picker = ui::waitForScreen<TNCargoTypeSelectViewController>(shell().navigation());
    ASSERT_NE(picker, nullptr);
    // The fixture lists three cargo types, and row 2 is the third.
    TARN_WAIT_UNTIL(picker->tableView()->numberOfRowsInSection(0) == 3);
    ASSERT_TRUE(ui::selectRow(picker->tableView(), IndexPath(2, 0)));
    tarn::test::settle();
    EXPECT_EQ(shell().navigation()->topViewController(), screen);
    EXPECT_EQ(row<TNHomeCargoTypeCell>(9)->typeTextField()->text(), "建材");
    // After the picker closes, the cargo text field is not focused, so no keyboard is left open
    // over the home screen.
    EXPECT_FALSE(row<TNHomeCargoTypeCell>(9)->typeTextField()->isFirstResponder());
    tapQuery();
    tarn::test::settle();
    // The first query handed no cargo type, so this query adds the only one. The line list now
    // holds two entries, and the last is again the home's line.
    ASSERT_EQ(target->cargoTypes.size(), 1);
    EXPECT_EQ(target->cargoTypes.first()->name(), "建材");
    EXPECT_EQ(target->lines.last(), screen->line());
}

TEST_F(HomeScreen, SwapReversesTheComposedLineAndAFreshChoiceAfterAnEmptySwapStartsANewLine)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    auto *cities = row<TNHomeOrderCityCell>(7);
    // A swap before any choice: both placeholders, and the home's line made anew later.
    const std::shared_ptr<TNLine> before = screen->line();
    // Swapping with both sides empty leaves the placeholders and replaces the home's line with a
    // new object.
    ASSERT_TRUE(ui::tap(cities->transformButton()));
    EXPECT_TRUE(cities->startAddressTextField()->text().isEmpty());
    EXPECT_NE(screen->line(), before);
    chooseMunicipality(true, 1);
    chooseMunicipality(false, 3);
    EXPECT_EQ(screen->line()->startCity(), "天津市");
    // After choosing 天津市 as start and 重庆市 as end, the swap exchanges both the fields and the
    // shared line.
    ASSERT_TRUE(ui::tap(cities->transformButton()));
    EXPECT_EQ(cities->startAddressTextField()->text(), "重庆市");
    EXPECT_EQ(cities->endAddressTextField()->text(), "天津市");
    EXPECT_EQ(screen->line(), cities->line());
    EXPECT_EQ(screen->line()->startCity(), "重庆市");
    tapQuery();
    tarn::test::settle();
    ASSERT_EQ(shell().lineSearch()->lines.size(), 1);
    // The query hands the swapped line, whose end is now the original start.
    EXPECT_EQ(shell().lineSearch()->lines.first()->endCity(), "天津市");
}

TEST_F(HomeScreen, LoggedOutSearchFieldAndMessageIconOnlyAskForLogin)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    // The event log records the posted names of only these three events, so the equality checks
    // below show exactly which were sent.
    EventLog events({TNEvents::kEventLoginRequired, TNEvents::kEventLoginSuccess, TNEvents::kEventAutoLogin});
    auto *intro = row<TNHomeIntroCell>(0);
    EXPECT_EQ(intro->searchView()->textField()->placeholder(), "请输入运单号查询");
    ASSERT_TRUE(ui::tap(intro->searchView()->textField()));
    // While logged out, a tap on the search field posts one login request and neither focuses the
    // field nor pushes a screen.
    EXPECT_EQ(events.posted, QStringList{"kEventLoginRequired"});
    EXPECT_FALSE(intro->searchView()->textField()->isFirstResponder());
    EXPECT_TRUE(intro->searchView()->textField()->text().isEmpty());
    EXPECT_EQ(shell().navigation()->viewControllers().size(), 1);

    // The message icon takes the same path and posts a second login request.
    screen->navigationItem()->rightBarButtonItem()->trigger();
    EXPECT_EQ(events.posted, (QStringList{"kEventLoginRequired", "kEventLoginRequired"}));
    EXPECT_EQ(shell().navigation()->viewControllers().size(), 1);
}

// A press on a banner picture, below the search field, reaches the carousel: a console line with its index, and
// nothing opens.
TEST_F(HomeScreen, BannerPictureTapOnlyWritesItsIndex)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    // Login is set so a banner tap cannot be turned into a login request.
    TNAPICurrentUserManager::instance()->setLogined(true);
    EventLog events({TNEvents::kEventLoginRequired});
    tk::ImageCarousel *carousel = row<TNHomeIntroCell>(0)->carousel();
    ASSERT_EQ(carousel->numberOfItems(), 2);
    carousel->scrollToIndex(1);
    // The point is 40 above the carousel's bottom centre. The next line asserts it lies outside
    // the search field, so the tap reaches the picture.
    const QPoint picture(carousel->width() / 2, carousel->height() - 40);
    ASSERT_FALSE(row<TNHomeIntroCell>(0)->searchView()->geometry().contains(picture));
    // A Qt message handler is a plain function pointer, so the lambda cannot capture. The list is
    // static, and it is cleared because a static keeps its content across tests.
    static QStringList logged;
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    // The index is read before the tap so the expected log line names the picture actually shown.
    const int shown = carousel->currentIndex();
    const bool tapped = ui::tapAt(carousel, picture);
    // The previous handler is restored before any ASSERT, so a failure cannot leave this handler
    // installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(logged.contains(QStringLiteral("index = %1").arg(shown))) << logged.join('|').toStdString();
    tarn::test::settle();
    EXPECT_EQ(shell().navigation()->viewControllers().size(), 1);
    EXPECT_TRUE(events.posted.isEmpty());
}

TEST_F(HomeScreen, LoggedInSearchFieldAndMessageIconOpenTheirScreensByName)
{
    // A stand-in for the waybill search of a later subsystem.
    tk::ClassRegistry::instance().add("TNOrderSearchViewController", [] { return new tk::ViewController; });
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    TNAPICurrentUserManager::instance()->setLogined(true);
    EventLog events({TNEvents::kEventLoginRequired});
    // While logged in, the search field pushes the registered screen instead of posting a login
    // request.
    ASSERT_TRUE(ui::tap(row<TNHomeIntroCell>(0)->searchView()->textField()));
    tarn::test::settle();
    ASSERT_EQ(shell().navigation()->viewControllers().size(), 2);
    EXPECT_TRUE(shell().navigation()->topViewController()->hidesBottomBarWhenPushed());
    // Going back first makes the message icon's push start again from a single root controller.
    ASSERT_TRUE(ui::tapBack(shell().navigation()));
    tarn::test::settle();
    // The message icon opens the waybill messages (a stand-in under the inbox's name records what it is given).
    tk::ClassRegistry::instance().add("TNMessageListViewController", [] { return new FakeInbox; });
    screen->navigationItem()->rightBarButtonItem()->trigger();
    tarn::test::settle();
    auto *inbox = qobject_cast<FakeInbox *>(shell().navigation()->topViewController());
    ASSERT_NE(inbox, nullptr);
    // The home screen opens the inbox with message type 1 and leaves loadedFirst false.
    EXPECT_EQ(inbox->messageType, 1);
    EXPECT_FALSE(inbox->loadedFirst);
    EXPECT_TRUE(inbox->hidesBottomBarWhenPushed());
    EXPECT_TRUE(events.posted.isEmpty());
}

TEST_F(HomeScreen, PriceNoteAndPhoneOrderFollowTheHotlineConfiguration)
{
    TNHomeTableViewController *screen = loadedHome();
    ASSERT_NE(screen, nullptr);
    auto *note = row<TNHomeDescriptionCell>(12);
    // Before any configuration answer, the note shows the built-in hotline.
    const QString builtIn = TNAPIConfigGetManager::defaultHotLine();
    EXPECT_TRUE(note->descLabel()->plainText().contains(builtIn));
    EXPECT_TRUE(note->descLabel()->plainText().startsWith("参考价格基于云驼真实成交数据,服务热线: "));

    // The configuration answers another number (with markup that must stay text).
    service.on(QStringLiteral("conf/multiGet.do"),
               Reply::ok(QVariantMap{{"tarn_tel_hotline", "400-111-2222<b>"}}));
    // refreshData asks the configuration service again, and the note updates on its own once the
    // new number arrives.
    TNAPIConfigGetManager::instance()->refreshData();
    TARN_WAIT_UNTIL(note->descLabel()->plainText().contains("400-111-2222<b>"));

    screen->tableView()->scrollToRowAtIndexPath(IndexPath(11, 0), tk::TableView::ScrollPosition::Middle, false);
    ASSERT_TRUE(ui::tap(row<TNHomeOrderCell>(11)->phoneCallButton()));
    tarn::test::settle();
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // The alert shows the number itself. Whether the markup appears there is not checked.
    EXPECT_TRUE(alert->message().contains("400-111-2222"));
    ASSERT_TRUE(ui::chooseAlertAction("拨号"));
    tarn::test::settle();
    // Only dialling characters reach the telephone.
    TARN_WAIT_UNTIL(fd::UrlOpener::instance().openedAddresses() == QStringList{"tel://4001112222"});
}
