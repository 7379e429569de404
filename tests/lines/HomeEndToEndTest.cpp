// The program's own start-up against the in-process demo service: the home tab filled with the demo's hot lines
// and banner pictures, a city chosen in the picker, and the price query reaching the line-search tab.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QUrl>

#include "DemoService.h"
#include "HomeTestSupport.h"
#include "ui/TNAddressCell.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressDirectCityCell.h"
#include "ui/TNAddressSelectViewController.h"
#include "lines/TNHomeHotLineItemCell.h"
#include "lines/TNHomeHotLineListCell.h"
#include "lines/TNHomeIntroCell.h"
#include "lines/TNHomeOrderCell.h"
#include "lines/TNHomeOrderCityCell.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/RemoteImageLoader.h"

using namespace hometest;
using tk::IndexPath;
namespace ui = tarn::test::ui;

// Runs the real start-up against the in-process demo service. registerFakeLineSearch is called
// before the shell is built, and the test later reads the lines handed to shell.lineSearch().
TEST(HomeEndToEnd, DemoFillsTheHomeAndAChosenLineReachesTheLineSearchTab)
{
    demo::InProcess demo;
    linestest::useService(demo.baseUrl());
    linestest::CloseConnections closeConnections;
    registerFakeLineSearch();
    HomeShell shell;
    TNHomeTableViewController *home = shell.home();
    ASSERT_NE(home, nullptr);
    // Eight hot lines is what the demo serves, and the next test asserts the same count over raw
    // HTTP.
    TARN_WAIT_UNTIL(home->hotLineVos().size() == 8);
    tk::TableView *table = home->tableView();

    // The banner's three pictures come from the demo service itself.
    auto *intro = qobject_cast<TNHomeIntroCell *>(table->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(intro, nullptr);
    // The banner URLs must point at the demo. The test then waits until the shared loader holds
    // the first picture and checks its width.
    const QStringList pictures = intro->carousel()->imageURLStrings();
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_TRUE(pictures.first().startsWith(demo.baseUrl()));
    TARN_WAIT_UNTIL(!tk::RemoteImageLoader::shared()->memoryImage(pictures.first()).isNull());
    EXPECT_EQ(tk::RemoteImageLoader::shared()->memoryImage(pictures.first()).width(), 750);

    // The home table puts the intro in row 0, the hot-line strip in row 4, the city pair in row 7
    // and the order cell in row 11.
    auto *strip = qobject_cast<TNHomeHotLineListCell *>(table->cellForRowAtIndexPath(IndexPath(4, 0)));
    ASSERT_NE(strip, nullptr);
    auto *card = qobject_cast<TNHomeHotLineItemCell *>(strip->collectionView()->cellForItem(IndexPath(0, 0)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->hotLineView()->addressLabel()->text(), "武汉市 - 广州市");
    EXPECT_TRUE(card->hotLineView()->heavyPriceLabel()->plainText().startsWith("重货: "));
    EXPECT_TRUE(card->hotLineView()->heavyPriceLabel()->plainText().endsWith("/吨"));
    // The test waits for the first hot line's picture so that the screenshot shows it.
    TARN_WAIT_UNTIL(
        !tk::RemoteImageLoader::shared()->memoryImage(home->hotLineVos().first()->line()->lineUrl()).isNull());
    tarn::test::settle();
    ui::saveShot(shell.window(), QStringLiteral("lines-home-demo"));

    // Start: a province and its city; end: a municipality.
    auto *cities = qobject_cast<TNHomeOrderCityCell *>(table->cellForRowAtIndexPath(IndexPath(7, 0)));
    ASSERT_NE(cities, nullptr);
    ASSERT_TRUE(ui::tap(cities->startAddressSelectButton()));
    auto *picker = ui::waitForScreen<TNAddressSelectViewController>(shell.navigation());
    ASSERT_NE(picker, nullptr);
    // hubei ends as the index of the last province with that full name, or -1 if there is none,
    // which the next assertion rejects.
    int hubei = -1;
    for (int i = 0; i < picker->provinces().size(); ++i)
        if (picker->provinces().at(i)->fullname() == "湖北省")
            hubei = i;
    ASSERT_GE(hubei, 0);
    // Row hubei of section 2 is selected, which assumes section 2 lists provinces in the order
    // provinces() returns; this opens the city list.
    ASSERT_TRUE(ui::selectRow(picker->tableView(), IndexPath(hubei, 2)));
    auto *list = ui::waitForScreen<TNAddressCityViewController>(shell.navigation());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ui::selectRow(list->tableView(), IndexPath(0, 0)));
    tarn::test::settle();
    // Choosing a city pops both the province and the city screens, back to the home.
    ASSERT_EQ(shell.navigation()->topViewController(), home);
    ASSERT_TRUE(ui::tap(cities->endAddressSelectButton()));
    picker = ui::waitForScreen<TNAddressSelectViewController>(shell.navigation());
    ASSERT_NE(picker, nullptr);
    // Row 0 of section 1 is the cell of direct-city buttons, and its first button becomes the end
    // city.
    auto *direct = qobject_cast<TNAddressDirectCityCell *>(picker->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_NE(direct, nullptr);
    ASSERT_TRUE(ui::tap(direct->cityButtons().at(0)));
    tarn::test::settle();
    EXPECT_EQ(cities->startAddressTextField()->text(), "武汉市");
    EXPECT_EQ(cities->endAddressTextField()->text(), "北京市");
    ui::saveShot(shell.window(), QStringLiteral("lines-home-demo-cities"));

    // Scrolling without animation makes row 11's cell exist at once, before it is looked up.
    table->scrollToRowAtIndexPath(IndexPath(11, 0), tk::TableView::ScrollPosition::Middle, false);
    auto *order = qobject_cast<TNHomeOrderCell *>(table->cellForRowAtIndexPath(IndexPath(11, 0)));
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(ui::tap(order->queryPriceButton()));
    tarn::test::settle();
    // Tab 1 must become selected, and it receives exactly one line built from the chosen start
    // province and end city.
    EXPECT_EQ(shell.tabs()->selectedIndex(), 1);
    ASSERT_NE(shell.lineSearch(), nullptr);
    ASSERT_EQ(shell.lineSearch()->lines.size(), 1);
    EXPECT_EQ(shell.lineSearch()->lines.first()->startProvince(), "湖北省");
    EXPECT_EQ(shell.lineSearch()->lines.first()->endCity(), "北京市");
}

// Reads the demo's data over plain HTTP and checks that each hot line's offers match what the line
// search for its two cities returns.
TEST(HomeEndToEnd, EveryHotLineIsAnOfferOfALineTheSearchFinds)
{
    demo::InProcess demo;
    const QUrl base(demo.baseUrl());
    // The client connects to the host and port that the demo reports in its base URL.
    httplib::Client client(base.host().toStdString(), base.port());
    // Only to end a hung test: the client's own 5 s is too short on a busy machine.
    client.set_connection_timeout(60, 0);
    client.set_read_timeout(60, 0);
    // data posts the form and returns the answer's "data" value. A failed request gives an invalid
    // QVariant, whose toMap is empty, so the later assertions fail instead of crashing.
    auto data = [&client](const std::string &path, const httplib::Params &form) {
        const auto res = client.Post(path, form);
        return res ? QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).toVariant().toMap().value("data")
                   : QVariant();
    };
    const QVariantList hotLines = data("/index/home.do", {}).toMap().value("lineVos").toList();
    ASSERT_EQ(hotLines.size(), 8);
    for (const QVariant &entry : hotLines) {
        const QVariantMap hot = entry.toMap();
        const QVariantMap line = hot.value("line").toMap();
        const QString route = line.value("start_city").toString() + " - " + line.value("end_city").toString();
        // Searching with the hot line's start and end cities must find that very line by id.
        const QVariantMap found = data("/line/search.do",
                                       { { "startCity", line.value("start_city").toString().toStdString() },
                                         { "endCity", line.value("end_city").toString().toStdString() } })
                                      .toMap();
        ASSERT_FALSE(found.isEmpty()) << route.toStdString() << ": the search finds no line";
        EXPECT_EQ(found.value("line").toMap().value("id"), line.value("id")) << route.toStdString();
        const QVariantList offers = hot.value("offers").toList();
        ASSERT_FALSE(offers.isEmpty()) << route.toStdString();
        // Each offer must match at least one of the found line's offers with the same category
        // code. Every match is compared on name, unit and price.
        for (const QVariant &offer : offers) {
            const QVariantMap o = offer.toMap();
            bool matched = false;
            for (const QVariant &regular : found.value("offers").toList()) {
                const QVariantMap r = regular.toMap();
                if (r.value("transport_category_code") != o.value("transport_category_code"))
                    continue;
                matched = true;
                // One name and unit for a kind of cargo, and the price the line search charges: the card
                // promises what the estimate and the order then use.
                EXPECT_EQ(o.value("transport_category_name"), r.value("transport_category_name"))
                    << route.toStdString();
                EXPECT_EQ(o.value("unit"), r.value("unit")) << route.toStdString();
                EXPECT_GT(o.value("price").toDouble(), 0) << route.toStdString();
                EXPECT_EQ(o.value("price").toDouble(), r.value("price").toDouble()) << route.toStdString();
            }
            EXPECT_TRUE(matched) << route.toStdString() << ": an offer of a kind the line does not carry";
        }
    }
}
