// The order and what hangs from it; its export is the body of "order/save.do".
#include "Fixtures.h"
#include "model/TNOrderInfo.h"
#include "model/TNOrderTraceVo.h"

#include <gtest/gtest.h>

using fixtures::compact;
using fixtures::parse;

// A new order exports its lists as empty arrays, a logistics part whose expected_arrive_time is 0,
// and its numeric and boolean fields as zero or false. Fields that were never set leave no key at
// all. Keys come out in alphabetical order because QVariantMap keeps them sorted.
TEST(OrderModels, FreshOrderExport)
{
    TNOrderInfo order;
    EXPECT_EQ(compact(order.toDictionary()),
              R"({"cargo_img":[],"cargos":[],"logisticsInfo":{"expected_arrive_time":0},"noInsure":false,)"
              R"("outer_status":0,"pay_type":0,"status":0})");
}

TEST(OrderModels, LazyPartsAreMadeOnceAndKept)
{
    TNOrderInfo order;
    // The part does not exist until its accessor is first called. That call makes it and keeps it,
    // so a second call returns the same pointer.
    const auto info = order.logisticsInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(order.logisticsInfo(), info);
    // cargos() and cargo_img() give the order's own lists by reference, so appending to them
    // changes the order itself.
    order.cargos().append(std::make_shared<TNCargos>());
    order.cargo_img().append(QStringLiteral("/upload/a.jpg"));
    EXPECT_EQ(order.cargos().size(), 1);
    EXPECT_EQ(order.cargo_img().size(), 1);
}

TEST(OrderModels, ReadsAFullOrder)
{
    // initWithDictionary returns a shared pointer. Each test checks that pointer before using it.
    const auto order = TNOrderInfo::initWithDictionary(parse(fixtures::kOrderData));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->id(), "YD201603010001");
    ASSERT_EQ(order->cargos().size(), 2);
    EXPECT_EQ(order->cargos()[1]->volume(), 4.5);
    // The second cargo has no weight in the fixture, so its weight is an empty optional rather
    // than 0.
    EXPECT_FALSE(order->cargos()[1]->weight().has_value());
    EXPECT_EQ(order->sender()->addressFormatted(), "湖北省武汉市 江汉路1号");
    EXPECT_TRUE(order->sender()->isdefault());
    EXPECT_EQ(order->logisticsInfo()->expected_arrive_time(), 48);
    EXPECT_EQ(order->payInfo()->amount(), 120.5);
    EXPECT_TRUE(order->isWaitingForPayment());
    EXPECT_EQ(order->valuation()->levelName(), "好评");
    ASSERT_TRUE(order->valuation()->items());
    EXPECT_EQ(order->valuation()->items()->at(1)->stars(), 4);
    // TNBaseBean::format turns the price into the text "4.35".
    EXPECT_EQ(TNBaseBean::format(order->price()), "4.35");
}

TEST(OrderModels, SaveBodyRoundTrip)
{
    const auto order = TNOrderInfo::initWithDictionary(parse(fixtures::kOrderData));
    ASSERT_TRUE(order);
    const QVariantMap body = order->toDictionary();
    // Times are exported as text in the form "yyyy-MM-dd HH:mm:ss".
    EXPECT_EQ(body.value("order_time").toString(), "2016-03-01 08:30:00");
    const QVariantMap logistics = body.value("logisticsInfo").toMap();
    EXPECT_EQ(logistics.value("expect_time").toString(), "2016-03-02 00:00:00");
    EXPECT_EQ(logistics.value("actual_time").toString(), "2016-03-02 09:00:00");
    // The line's keys mix "end_Latitude" and "start_Latitude" with "end_longitude". The export
    // must keep these exact spellings.
    EXPECT_EQ(compact(body.value("line")),
              R"({"distance":839,"end_Latitude":31.23,"end_city":"上海市","end_longitude":121.47,"end_province":"上海市",)"
              R"("id":"L1001","start_Latitude":30.5,"start_city":"武汉市","start_longitude":114.3,"start_province":"湖北省"})");
    // The second cargo has no id or weight, so its entry simply leaves those keys out instead of
    // writing nulls.
    EXPECT_EQ(compact(body.value("cargos")),
              R"([{"count":10,"format_name":"重货","format_no":"0","id":"G1","name":"钢材","type_name":"金属","type_no":"T12","weight":3},)"
              R"({"count":20,"format_name":"轻货","format_no":"1","name":"棉被","volume":4.5}])");
    EXPECT_EQ(compact(body.value("receiver")),
              R"({"address":"南京路2号","city":"上海市","id":"C2","isdefault":false,"name":"李四","phone":"13900139000","province":"上海市","type":"1"})");
    // the body read back gives the same body
    const auto again = TNOrderInfo::initWithDictionary(QVariant(body));
    ASSERT_TRUE(again);
    EXPECT_EQ(compact(again->toDictionary()), compact(body));
}

TEST(OrderModels, FlowOrderBody)
{
    // what the four steps set on the order the line search made
    TNOrderInfo order;
    // The line is built from a partial dictionary, so only id and the two cities are set on it.
    auto line = TNLine::initWithDictionary(parse(R"({"id": "L1", "start_city": "武汉市", "end_city": "上海市"})"));
    order.setLine(line);
    auto cargo = std::make_shared<TNCargos>();
    cargo->setName("钢材");
    cargo->setCount(2);
    cargo->setFormat_no("0");
    cargo->setWeight(3);
    order.cargos().append(cargo);
    order.cargo_img().append(QStringLiteral("/upload/a.jpg"));
    order.setPay_type(TNOrderInfo::kPayTypeMonthly);
    // The readable pay-type name is not filled in from the code automatically. It has to be looked
    // up in the table and set separately.
    order.setPay_type_name(TNOrderInfo::payTypeName(TNOrderInfo::kPayTypeMonthly));
    order.logisticsInfo()->setSend_type("0");
    order.logisticsInfo()->setExpect_time(QDateTime(QDate(2016, 3, 2), QTime(0, 0)));
    order.setRemark("小心");
    const QVariantMap body = order.toDictionary();
    // This list shows exactly which keys the four steps add to a fresh order's export. Parts that
    // were never set, such as sender or valuation, have no key.
    EXPECT_EQ(body.keys(), QStringList({"cargo_img", "cargos", "line", "logisticsInfo", "noInsure", "outer_status",
                                        "pay_type", "pay_type_name", "remark", "status"}));
    // expected_arrive_time still exports as 0 even though no step set it.
    EXPECT_EQ(compact(body.value("logisticsInfo")),
              R"({"expect_time":"2016-03-02 00:00:00","expected_arrive_time":0,"send_type":"0"})");
    EXPECT_EQ(body.value("pay_type_name").toString(), "月结");
}

TEST(OrderModels, CodeTables)
{
    // Each code is a power of two: 2^7, 2^9, 2^12 and 2^28. outerStatusText maps each one to its
    // own text.
    EXPECT_EQ(TNOrderInfo::outerStatusText(128), "待付款");
    EXPECT_EQ(TNOrderInfo::outerStatusText(512), "待装货");
    EXPECT_EQ(TNOrderInfo::outerStatusText(4096), "运输中");
    EXPECT_EQ(TNOrderInfo::outerStatusText(268435456), "已完成");
    EXPECT_EQ(TNOrderInfo::payTypeName(0), "现付");
    // Only the fixture's status, checked above, counts as waiting for payment. None of these three
    // statuses do.
    for (qint64 status : {512LL, 4096LL, 268435456LL}) {
        TNOrderInfo order;
        order.setOuter_status(status);
        EXPECT_FALSE(order.isWaitingForPayment());
    }
}

TEST(OrderModels, Valuations)
{
    // A null valuation is accepted and gets a text of its own, different from all three level
    // names.
    EXPECT_EQ(TNOrderValuation::levelNameOf(nullptr), "未评价");
    // An empty level gets the same name as "BAD".
    for (auto [level, name] : {std::pair{"GOOD", "好评"}, {"MIDDLE", "中评"}, {"BAD", "差评"}, {"", "差评"}}) {
        auto valuation = std::make_shared<TNOrderValuation>();
        valuation->setLevel(level);
        EXPECT_EQ(TNOrderValuation::levelNameOf(valuation), name);
    }
    // The grade depends only on the star count: 5 gives GOOD's name, 3 gives MIDDLE's, and 2 gives
    // BAD's.
    EXPECT_EQ(TNValuationItem::gradeOfStars(5), "好评");
    EXPECT_EQ(TNValuationItem::gradeOfStars(3), "中评");
    EXPECT_EQ(TNValuationItem::gradeOfStars(2), "差评");
    // the rating form sends only what it set
    TNOrderValuation rating;
    rating.setOrderNo("YD1");
    rating.setContent("好");
    rating.setPhotos(QVariantList{"/v/1.jpg"});
    auto item = std::make_shared<TNValuationItem>();
    item->setItem("装货服务");
    item->setStars(5);
    rating.setItems(QList<std::shared_ptr<TNValuationItem>>{item});
    // Only the fields that were set are exported. Each item carries just its item and stars.
    EXPECT_EQ(compact(rating.toDictionary()),
              R"({"content":"好","items":[{"item":"装货服务","stars":5}],"orderNo":"YD1","photos":["/v/1.jpg"]})");
}

TEST(OrderModels, Trace)
{
    // The date is in milliseconds since the epoch. 1456792200000 ms is 2016-03-01 00:30 UTC, and
    // the expected text shows that instant eight hours ahead.
    const auto trace = TNOrderTraceVo::initWithDictionary(parse(R"({
        "title": "运输中", "content": "已发车", "date": 1456792200000,
        "trackPoints": [{"recordTime": "2016-03-01 10:00:00", "city": "合肥市", "type": "途经", "content": "到达合肥",
                         "recorder": {"userName": "司机"}, "photos": ["/p.jpg"], "valid": true}]})"));
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->dateDesc(), "2016-03-01 08:30:00");
    ASSERT_TRUE(trace->trackPoints());
    const auto point = trace->trackPoints()->first();
    // Only the city is given here, so the formatted address begins with a space before the city.
    EXPECT_EQ(point->addressFormatted(), " 合肥市");
    // The type goes in square brackets in front of the content.
    EXPECT_EQ(point->contentDesc(), "[途经] 到达合肥");
    EXPECT_EQ(point->recordTimeDesc(), "2016-03-01 10:00:00");
    EXPECT_EQ(point->recorder()->userName(), "司机");
}
