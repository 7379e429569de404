// Members, messages, statistics, paging and the place models.
#include "Fixtures.h"
#include "model/TNAddressBean.h"
#include "model/TNMember.h"
#include "model/TNMemberMessageConfig.h"
#include "model/TNMessageStatResult.h"
#include "model/TNOrderListPageResult.h"
#include "model/TNOrderMessageListPageResult.h"
#include "model/TNOrderSearchResult.h"
#include "model/TNPageParam.h"

#include <gtest/gtest.h>

using fixtures::compact;
using fixtures::parse;

TEST(MemberModels, AnonymousMember)
{
    // A member counts as anonymous only through userType "ANONYMOUS". An ordinary member without
    // that key is not anonymous, and a JSON true reads into the boolean status.
    EXPECT_TRUE(TNMember::initWithDictionary(parse(R"({"userType": "ANONYMOUS"})"))->isAnonymous());
    const auto member = TNMember::initWithDictionary(
        parse(R"({"id": "M1", "phone": "13800138000", "name": "张三", "avatar": "/a.png", "status": true})"));
    EXPECT_FALSE(member->isAnonymous());
    EXPECT_EQ(member->phone(), "13800138000");
    EXPECT_TRUE(member->status());
}

TEST(MessageModels, TotalUnread)
{
    const auto stats = TNMessageStatResult::initWithDictionary(parse(R"({"status": "QZ00000", "desc": "",
        "data": [{"type": 1, "unreadCount": 2, "lastMsg": {"id": "m1", "type": 1, "content": "已发车"}},
                 {"type": 2, "unreadCount": 0}, {"type": 3, "unreadCount": 5}]})"));
    ASSERT_TRUE(stats);
    // totalUnread sums unreadCount over the data entries: 2 + 0 + 5 = 7. An entry without lastMsg
    // is accepted.
    EXPECT_EQ(stats->totalUnread(), 7);
    EXPECT_EQ(stats->data()->first()->lastMsg()->content(), "已发车");
    // With no data list, the sum is 0 rather than a failure.
    EXPECT_EQ(TNMessageStatResult::initWithDictionary(parse(R"({"status": "QZ00000"})"))->totalUnread(), 0);
    // typeName maps the message types 1, 2 and 3 to their display names.
    EXPECT_EQ(TNMessage::typeName(1), "运单消息");
    EXPECT_EQ(TNMessage::typeName(2), "系统消息");
    EXPECT_EQ(TNMessage::typeName(3), "优惠消息");
}

TEST(MessageModels, MessagePage)
{
    // Each row is a message whose bizObject is a nested order. total, page and records sit beside
    // the rows.
    const auto page = TNOrderMessageListPageResult::initWithDictionary(parse(R"({"total": 2, "page": 1, "records": 21,
        "rows": [{"id": "m1", "type": 1, "read": false, "content": "已发车", "createTime": "2016-03-01 08:30:00",
                  "bizObject": {"id": "YD1", "outer_status": 4096, "outer_status_name": "运输中"}}]})"));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_EQ(page->rows().first()->bizObject()->outer_status_name(), "运输中");
    EXPECT_FALSE(page->rows().first()->read());
    // A page without rows gives an empty list, not a refused page.
    const auto noRows = TNOrderMessageListPageResult::initWithDictionary(parse(R"({"total": 0, "page": 1})"));
    ASSERT_TRUE(noRows);
    EXPECT_TRUE(noRows->rows().isEmpty());
}

TEST(PagingModels, LastPage)
{
    struct Case {
        const char *json;
        bool last;
    } cases[] = {{R"({"total": 3, "page": 3})", true}, {R"({"total": 3, "page": 2})", false},
                 {R"({"total": 0, "page": 1})", false}};
    for (const Case &c : cases)
        EXPECT_EQ(TNOrderListPageResult::initWithDictionary(parse(c.json))->isLastPage(), c.last) << c.json;
}

TEST(PagingModels, MergeAppendsLaterPagesAndRestartsOnTheFirst)
{
    auto page1 = TNOrderListPageResult::initWithDictionary(parse(R"({"total": 2, "page": 1, "rows": [{"id": "a"}, {"id": "b"}]})"));
    auto page2 = TNOrderListPageResult::initWithDictionary(parse(R"({"total": 2, "page": 2, "rows": [{"id": "c"}]})"));
    // merge with nothing held simply takes the new page.
    auto held = TNPageResult::merge<TNOrderListPageResult>(nullptr, page1);
    // Merging a later page puts the held rows in front of the new rows and returns the new page
    // object itself, so after pages 1 and 2 the held result is page2 holding a, b and c.
    held = TNPageResult::merge(held, page2);
    EXPECT_EQ(held, page2);
    ASSERT_EQ(held->rows().size(), 3);
    EXPECT_EQ(held->rows()[2]->id(), "c");
    EXPECT_TRUE(held->isLastPage());
    auto again = TNOrderListPageResult::initWithDictionary(parse(R"({"total": 2, "page": 1, "rows": [{"id": "z"}]})"));
    // A result for page 1 restarts the list, so only its own row z is kept.
    held = TNPageResult::merge(held, again);
    ASSERT_EQ(held->rows().size(), 1);
    EXPECT_EQ(held->rows()[0]->id(), "z");
}

TEST(PagingModels, PageParamsWithListParameters)
{
    TNPageParam param;
    // To ask for the next page, page is raised to 2 and a status filter is added to the exported
    // map; kOuterStatusWaitPay exports as 128.
    param.setPage(param.page() + 1);
    QVariantMap params = param.toDictionary();
    params.insert("status", TNOrderInfo::kOuterStatusWaitPay);
    EXPECT_EQ(compact(params), R"({"page":2,"rows":20,"status":128})");
}

TEST(SearchModels, SearchResultFromTheWholeAnswer)
{
    // The search result is read from the whole answer, including status and desc. When data is
    // missing, the list is absent rather than empty.
    const auto result = TNOrderSearchResult::initWithDictionary(
        parse(R"({"status": "QZ00000", "desc": "", "data": [{"id": "YD1"}, {"id": "YD2"}]})"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->data());
    EXPECT_EQ(result->data()->size(), 2);
    EXPECT_FALSE(TNOrderSearchResult::initWithDictionary(parse(R"({"status": "QZ00000"})"))->data());
}

TEST(SettingsModels, MessageConfig)
{
    const auto config = TNMemberMessageConfig::initWithDictionary(
        parse(R"({"id": "MC1", "orderMsgAlert": true, "systemMsgAlert": false})"));
    ASSERT_TRUE(config);
    // A setter called after import shows up in the export. Unset alerts export as false, while id
    // appears only when it is present.
    config->setPromotionMsgAlert(true);
    EXPECT_EQ(compact(config->toDictionary()),
              R"({"id":"MC1","orderMsgAlert":true,"promotionMsgAlert":true,"systemMsgAlert":false})");
    TNMemberMessageConfig fresh;
    EXPECT_EQ(compact(fresh.toDictionary()), R"({"orderMsgAlert":false,"promotionMsgAlert":false,"systemMsgAlert":false})");
}

TEST(PlaceModels, AddressesAndBeans)
{
    // A province holds its cities in sub, and each city carries a lat/lng location.
    const auto province = TNAddress::initWithDictionary(parse(R"({"fullname": "湖北省", "name": "湖北",
        "pinyin": ["hubei", "hb"], "location": {"lat": 30.59, "lng": 114.3},
        "sub": [{"fullname": "武汉市", "name": "武汉", "location": {"lat": 30.5, "lng": 114.3}}]})"));
    ASSERT_TRUE(province);
    ASSERT_TRUE(province->sub());
    const auto city = province->sub()->first();
    EXPECT_DOUBLE_EQ(city->location()->lat(), 30.5);
    // addressFormatted joins the province and city full names with one space.
    EXPECT_EQ(TNAddressBean::initWithProvince(province, city)->addressFormatted(), "湖北省 武汉市");
    const auto beijing = TNAddress::initWithDictionary(parse(R"({"fullname": "北京市"})"));
    // Passing the same node twice counts as one place, so only one name is written.
    EXPECT_EQ(TNAddressBean::initWithProvince(beijing, beijing)->addressFormatted(), "北京市");
    // equal names on two nodes are not a municipality
    const auto beijing2 = TNAddress::initWithDictionary(parse(R"({"fullname": "北京市"})"));
    EXPECT_EQ(TNAddressBean::initWithProvince(beijing, beijing2)->addressFormatted(), "北京市 北京市");
    // A null province contributes empty text before the separator, hence the leading space.
    EXPECT_EQ(TNAddressBean::initWithProvince(nullptr, city)->addressFormatted(), " 武汉市");
    EXPECT_EQ(TNAddressBean().addressFormatted(), "");
    // the stored located city is a bean's export
    const auto bean = TNAddressBean::initWithProvince(beijing, beijing);
    // Each side exports only its fullname and a directCity flag. The flag is false even though one
    // node fills both sides, so it is not what addressFormatted checks.
    EXPECT_EQ(compact(bean->toDictionary()), R"({"city":{"directCity":false,"fullname":"北京市"},"province":{"directCity":false,"fullname":"北京市"}})");
    // initWithLat takes the latitude first and the longitude second.
    EXPECT_DOUBLE_EQ(TNAddressPoint::initWithLat(1.5, 2.5)->lng(), 2.5);
}
