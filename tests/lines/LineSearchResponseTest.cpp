// The line search's result model: its texts, the estimate in single precision, the reformer and the manager.
#include <gtest/gtest.h>

#include <limits>

#include "LinesTestSupport.h"
#include "lines/TNHomeHotLineView.h"
#include "lines/TNLineSearchAPIManager.h"
#include "lines/TNLineSearchReformer.h"
#include "model/TNJsonDocument.h"
#include "lines/TNLineSearchResponse.h"
#include "net/AIFApiProxy.h"

using namespace linestest;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Builds a response from a dictionary whose only key is "offers", so every other field of the
// result keeps its default.
std::shared_ptr<TNLineSearchResponse> responseWithOffers(const QVariantList &offers)
{
    return TNLineSearchResponse::initWithDictionary(QVariantMap{{"offers", offers}});
}

// Makes one offer map: code 0 gets the heavy name and per-ton unit, and any other code gets the
// light name and per-cubic-metre unit. An invalid price leaves the "price" key out, which the
// table below expects to count as 0.
QVariantMap offer(qint64 code, const QVariant &price)
{
    QVariantMap made{{"transport_category_code", code}, {"transport_category_name", code == 0 ? "重货" : "泡货"},
                     {"unit", code == 0 ? "元/吨" : "元/立方"}};
    if (price.isValid())
        made.insert("price", price);
    return made;
}

} // namespace

// Each row sets quantity and category on a fresh response and reads amountDesc. The rows expect
// the price of the first offer of that category times the quantity, in single precision and cut
// toward zero, with an empty text when no offer of the category exists.
TEST(LineSearchResponse, EstimateAsATable)
{
    struct Case
    {
        const char *name;
        QVariantList offers;
        quint64 quantity;
        qint64 code;
        QString amount;
    };
    // 2147483647 becomes 2147483648 in single precision, so the 32-bit row expects that. The three
    // clamp rows expect 18446744073709551615, the largest quint64. The last row expects 2 x 5 =
    // 10, because the second offer of code 0 is ignored.
    const QList<Case> cases{
        {"0.7 x 10 is exactly 7 in single precision", {offer(0, 0.7)}, 10, 0, "7"},
        {"4.35 x 100 is 435 in single precision", {offer(0, 4.35)}, 100, 0, "435"},
        {"33.3 x 10 is 333 in single precision", {offer(1, 33.3)}, 10, 1, "333"},
        {"0.85 x 7 = 5.95 cut toward zero", {offer(0, 0.85)}, 7, 0, "5"},
        {"quantity 0 with an offer", {offer(0, 0.85)}, 0, 0, "0"},
        {"light category reads the light offer", {offer(0, 0.85), offer(1, 190)}, 3, 1, "570"},
        {"no offer of the category", {offer(0, 0.85)}, 3, 1, ""},
        {"no offers at all", {}, 3, 0, ""},
        {"offer without price counts 0", {offer(0, QVariant())}, 3, 0, "0"},
        {"negative price gives 0", {offer(0, -5)}, 3, 0, "0"},
        {"largest 32-bit quantity", {offer(0, 1)}, 2147483647, 0, "2147483648"},
        {"product beyond range clamps", {offer(0, 1e30)}, 2147483647, 0, "18446744073709551615"},
        {"price beyond single precision clamps", {offer(0, 1e40)}, 1, 0, "18446744073709551615"},
        {"largest quantity clamps", {offer(0, 1)}, std::numeric_limits<quint64>::max(), 0, "18446744073709551615"},
        {"first offer of the code counts", {offer(0, 2), offer(0, 3)}, 5, 0, "10"},
    };
    for (const Case &c : cases) {
        auto response = responseWithOffers(c.offers);
        // ASSERT ends the whole test, so a null response stops the later rows instead of
        // dereferencing null below.
        ASSERT_NE(response, nullptr) << c.name;
        // Quantity and category are both set before the estimate is read; the response is built
        // with neither.
        response->setQuantity(c.quantity);
        response->setTransportCategoryCode(c.code);
        EXPECT_EQ(response->amountDesc(), c.amount) << c.name;
    }
}

TEST(LineSearchResponse, PriceTextsOfTheResultAndTheHotLineCardAreInSinglePrecision)
{
    // Each price rounds the other way in double precision: 0.075 is "0.07" there, 0.005 is "0.01".
    struct Case
    {
        double price;
        QString shown;
    };
    // As floats, 0.075 is stored slightly above 0.075 and 0.005 slightly below 0.005, so
    // two-decimal rounding gives "0.08" and "0.00".
    const QList<Case> cases{{0.075, "0.08"}, {0.005, "0.00"}};
    for (const Case &c : cases) {
        auto response = responseWithOffers({offer(0, c.price)});
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->priceDescOfTransportCategoryCode(0), "重货: " + c.shown + "/元/吨") << c.price;
        // The hot-line card is fed the same response, and its heavy label must read exactly like
        // priceDescOfTransportCategoryCode(0).
        TNHomeHotLineView card;
        card.setLineVo(response);
        EXPECT_EQ(card.heavyPriceLabel()->plainText(), "重货: " + c.shown + "/元/吨") << c.price;
    }
}

TEST(LineSearchResponse, TimeAndDistanceTexts)
{
    // Reads the "data" object of the stored search answer, the same body the reformer test and the
    // fake service use.
    auto response
        = TNLineSearchResponse::initWithDictionary(linestest::fixtureJson("line/search.do.json").toMap().value("data"));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->timeDesc(), "时效: 2-3天"); // upLimit first
    EXPECT_EQ(response->distanceDesc(), "距离: 1004公里");
    EXPECT_EQ(response->priceDescOfTransportCategoryCode(0), "重货: 0.85/元/公斤");
    EXPECT_EQ(response->priceDescOfTransportCategoryCode(1), "泡货: 190.00/元/立方");
    // Nothing in the answer sets quantity or category, so both read zero.
    EXPECT_EQ(response->quantity(), 0u);
    EXPECT_EQ(response->transportCategoryCode(), 0);

    // A default-built response has no line, carrier or offers: time and distance fall back to
    // zeros, while the amount and price texts are empty.
    TNLineSearchResponse empty;
    EXPECT_EQ(empty.timeDesc(), "时效: 0-0天");
    EXPECT_EQ(empty.distanceDesc(), "距离: 0公里");
    EXPECT_EQ(empty.amountDesc(), "");
    EXPECT_EQ(empty.priceDescOfTransportCategoryCode(1), "");

    struct Cut
    {
        double distance;
        QString text;
    };
    // The distance is cut toward zero and held to the qint64 range: 1234.9 gives 1234, -5.9 gives
    // -5, and ±1e300 give the two int64 limits.
    for (const Cut &c : QList<Cut>{{1234.9, "距离: 1234公里"},
                                   {-5.9, "距离: -5公里"},
                                   {1e300, "距离: 9223372036854775807公里"},
                                   {-1e300, "距离: -9223372036854775808公里"}}) {
        auto line = std::make_shared<TNLine>();
        line->setDistance(c.distance);
        // setLine replaces the line on the same response each round, so only the latest distance
        // is read.
        empty.setLine(line);
        EXPECT_EQ(empty.distanceDesc(), c.text) << c.distance;
    }
    auto carrier = std::make_shared<TNLogisticsCompanyLine>();
    carrier->setUpLimit(3);
    carrier->setDownLimit(2);
    // The time text prints upLimit before downLimit without reordering them, so 3 and 2 give
    // "3-2".
    empty.setLogisticsCompanyLine(carrier);
    EXPECT_EQ(empty.timeDesc(), "时效: 3-2天");
}

// The reformer builds a result only for a TNLineSearchAPIManager and only when "data" is an
// object; every other input below gives an invalid QVariant.
TEST(LineSearchResponse, ReformerReadsDataOnlyForTheLineSearchManager)
{
    TNLineSearchReformer reformer;
    TNLineSearchAPIManager manager;
    const QVariant answer = linestest::fixtureJson("line/search.do.json");
    auto result = reformer.reformData(&manager, answer).value<std::shared_ptr<TNLineSearchResponse>>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->line()->id(), "L1001");
    EXPECT_EQ(result->line()->startCity(), "武汉市");
    EXPECT_EQ(result->offers()->size(), 2);

    EXPECT_FALSE(reformer.reformData(nullptr, answer).isValid()); // another manager
    EXPECT_FALSE(reformer.reformData(&manager, QVariantMap{{"status", "QZ00000"}}).isValid());
    EXPECT_FALSE(reformer.reformData(&manager, QVariantMap{{"data", QVariant::fromValue(nullptr)}}).isValid());
    EXPECT_FALSE(reformer.reformData(&manager, QVariantMap{{"data", QVariantList{}}}).isValid());
    // A raw byte array that is not a map is refused as well.
    EXPECT_FALSE(reformer.reformData(&manager, QVariant(QByteArray("x"))).isValid());

    // The same read straight from the parsed answer.
    const auto parsed = TNJsonDocument::parse(linestest::fixture("line/search.do.json"));
    ASSERT_TRUE(parsed);
    // reformJson takes the parsed document's root instead of a QVariant and must agree with
    // reformData on the same answer.
    const auto fromJson = reformer.reformJson(&manager, parsed->root()).value<std::shared_ptr<TNLineSearchResponse>>();
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(fromJson->line()->id(), "L1001");
    EXPECT_EQ(fromJson->offers()->size(), 2);
    EXPECT_FALSE(reformer.reformJson(nullptr, parsed->root()).isValid()); // another manager
    for (const char *text : {R"({"status":"QZ00000"})", R"({"data":null})", R"({"data":[]})"}) {
        const auto other = TNJsonDocument::parse(QByteArray(text));
        ASSERT_TRUE(other) << text;
        EXPECT_FALSE(reformer.reformJson(&manager, other->root()).isValid()) << text;
    }
}

namespace {
// Serves one manager as param source, callback delegate and validator. params is whatever the test
// last assigned, the validator demands both startCity and endCity, and each success records the
// "n" the fake service echoes back.
class ResponseOwner : public RTAPIManagerParamSourceDelegate,
                      public RTAPIManagerApiCallBackDelegate,
                      public RTAPIManagerValidator
{
public:
    QVariantMap paramsForApi(RTAPIBaseManager *) override { return params; }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &p) override
    {
        return p.contains("startCity") && p.contains("endCity");
    }
    bool isCorrectWithCallBackData(RTAPIBaseManager *, const QVariant &) override { return true; }
    void managerCallAPIDidSuccess(RTAPIBaseManager *m) override
    {
        // "n" is the endCity of the request that was answered, so the list shows which search
        // reached the delegate.
        answered << m->fetchedRawData().toMap().value("data").toMap().value("n").toString();
    }
    void managerCallAPIDidFailed(RTAPIBaseManager *m) override { failures << m->errorType(); }
    QVariantMap params;
    QStringList answered;
    QList<RTAPIManagerErrorType> failures;
};
} // namespace

// Two searches in a row must leave only the newer one answered. Parameters the validator refuses
// must still cancel the running search, with nothing left pending in the proxy.
TEST(LineSearchAPIManager, ANewSearchCancelsTheRunningOneEvenThroughTheBase)
{
    FakeService service;
    CloseConnections close;
    useService(service.baseUrl());
    tarn::test::Gate first; // the first search's answer waits until the second search replaced it
    // Only the answer for 广州市 waits behind the gate, so the first search is still open when the
    // second one starts.
    service.on("line/search.do", [held = first.handle()](const tarn::test::RecordedRequest &request) {
        Reply reply = Reply::ok(QVariantMap{{"n", request.form.value("endCity")}});
        if (request.form.value("endCity") == "广州市")
            reply.gate = held;
        return reply;
    });
    ResponseOwner owner;
    auto manager = std::make_shared<TNLineSearchAPIManager>();
    manager->setParamSource(&owner);
    manager->setDelegate(&owner);
    manager->setValidator(&owner);
    EXPECT_EQ(manager->methodName(), "line/search.do");
    EXPECT_EQ(manager->requestType(), RTAPIManagerRequestTypePOST);
    EXPECT_FALSE(manager->shouldCache());
    EXPECT_EQ(manager->repeatPolicy(), RTAPIRepeatPolicy::CancelAndResend);

    // The loads go through the base-class pointer, so the cancel must happen in the base manager's
    // loadData path.
    std::shared_ptr<RTAPIBaseManager> base = manager;
    owner.params = {{"startCity", "武汉市"}, {"endCity", "广州市"}};
    EXPECT_NE(base->loadData(), 0);
    ASSERT_TRUE(service.waitForRequests(1, "line/search.do"));
    owner.params = {{"startCity", "武汉市"}, {"endCity", "长沙市"}};
    EXPECT_NE(base->loadData(), 0);
    // One request id is left: the second load replaced the first instead of running beside it.
    EXPECT_EQ(manager->requestIdList().size(), 1);
    // The held answer is released only after its search was cancelled, so its late reply must not
    // reach the delegate.
    first.open();
    ASSERT_TRUE(service.waitForRequests(2, "line/search.do"));
    TARN_WAIT_UNTIL(!owner.answered.isEmpty());
    // The cancelled search's answer has been sent too, and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(owner.answered, QStringList{"长沙市"});

    // Refused parameters still cancel the running search.
    owner.params = {{"startCity", "武汉市"}, {"endCity", "广州市"}};
    // A valid load starts a search; the next load lacks endCity, is refused with 0 and still
    // cancels it. Nothing is loading afterwards, and exactly one IncorrectParams failure is
    // recorded.
    EXPECT_NE(base->loadData(), 0);
    owner.params = {{"startCity", "武汉市"}};
    EXPECT_EQ(base->loadData(), 0);
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(owner.failures, QList<RTAPIManagerErrorType>{RTAPIManagerErrorTypeIncorrectParams});
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(owner.answered, QStringList{"长沙市"});
    // No request is left in the shared proxy after the cancels.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}
