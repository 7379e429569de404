// Line, offer, carrier line and line result.
#include "Fixtures.h"
#include "model/TNLineVo.h"
#include "model/TNProvinceCityBean.h"

#include <gtest/gtest.h>

using fixtures::compact;
using fixtures::parse;

// Reads the shared search fixture through TNLineVo and checks one or more values from each nested
// model: the line, the three offers and the carrier line. A break in any of these mappings fails
// here even when the outer result still parses.
TEST(LineModels, ReadsTheLineResult)
{
    const auto vo = TNLineVo::initWithDictionary(parse(fixtures::kLineSearchData));
    ASSERT_TRUE(vo);
    ASSERT_TRUE(vo->line());
    EXPECT_EQ(vo->line()->startCity(), "武汉市");
    EXPECT_DOUBLE_EQ(vo->line()->startLatitude(), 30.5);
    EXPECT_DOUBLE_EQ(vo->line()->startLongitude(), 114.3);
    EXPECT_DOUBLE_EQ(vo->line()->endLatitude(), 31.23);
    EXPECT_DOUBLE_EQ(vo->line()->distance(), 839);
    EXPECT_EQ(vo->line()->lineUrl(), "/img/line/1001.png");
    ASSERT_TRUE(vo->offers());
    ASSERT_EQ(vo->offers()->size(), 3);
    EXPECT_EQ(vo->offers()->at(0)->lineCompanyNo(), "LC9");
    EXPECT_EQ(vo->offers()->at(0)->transportCategoryCode(), 1);
    ASSERT_TRUE(vo->logisticsCompanyLine());
    EXPECT_EQ(vo->logisticsCompanyLine()->downLimit(), 2);
    EXPECT_EQ(vo->logisticsCompanyLine()->upLimit(), 3);
    EXPECT_EQ(vo->logisticsCompanyLine()->companyName(), "云驼运输");
}

// The line's latitude key is "start_Latitude" with a capital L, as the key table in MappingTest
// lists it. A lower-case "start_latitude" is therefore an undeclared key: the latitude stays 0.0,
// while the city beside it is still read.
TEST(LineModels, LowerCaseLatitudeKeyIsNotRead)
{
    const auto line = TNLine::initWithDictionary(parse(R"({"start_latitude": 30.5, "start_city": "武汉市"})"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startLatitude(), 0.0);
    EXPECT_EQ(line->startCity(), "武汉市");
}

// A default TNLine exports distance and all four coordinates as 0 even when none was set. Of the
// text fields, only the city that was set appears, so unset strings are left out rather than
// written empty.
TEST(LineModels, ExportWritesCoordinatesAlwaysAndTextsWhenSet)
{
    TNLine line;
    line.setStartCity("武汉市");
    EXPECT_EQ(compact(line.toDictionary()),
              R"({"distance":0,"end_Latitude":0,"end_longitude":0,"start_Latitude":0,"start_city":"武汉市","start_longitude":0})");
}

// An offer splits its fields the same way. The three codes are written as 0 when unset, the name
// and price that were set are written, and every key is the underscore form of its property name.
TEST(LineModels, OfferExportUsesUnderscoreKeys)
{
    TNLineOffer offer;
    offer.setTransportCategoryName("重货");
    offer.setPrice(320);
    EXPECT_EQ(compact(offer.toDictionary()),
              R"({"price":320,"transport_category_code":0,"transport_category_name":"重货","transport_model_code":0,"valuation_code":0})");
}

// exchange() is expected to swap each start field with its end field: city, province and both
// coordinates. It clears id and both address numbers and leaves distance and lineUrl alone. A
// second call swaps the ends back but cannot bring back the cleared id.
TEST(LineModels, ExchangeSwapsEndsAndDropsIdentity)
{
    const auto vo = TNLineVo::initWithDictionary(parse(fixtures::kLineSearchData));
    const auto line = vo->line();
    line->exchange();
    EXPECT_TRUE(line->id().isNull());
    EXPECT_TRUE(line->startAddressNo().isNull());
    EXPECT_TRUE(line->endAddressNo().isNull());
    EXPECT_EQ(line->startCity(), "上海市");
    EXPECT_EQ(line->startProvince(), "上海市");
    EXPECT_EQ(line->endCity(), "武汉市");
    EXPECT_EQ(line->endProvince(), "湖北省");
    EXPECT_DOUBLE_EQ(line->startLatitude(), 31.23);
    EXPECT_DOUBLE_EQ(line->endLongitude(), 114.3);
    EXPECT_DOUBLE_EQ(line->distance(), 839);
    EXPECT_EQ(line->lineUrl(), "/img/line/1001.png");
    line->exchange();
    EXPECT_EQ(line->startCity(), "武汉市");
    EXPECT_DOUBLE_EQ(line->startLatitude(), 30.5);
    EXPECT_TRUE(line->id().isNull());
}

// copy() must give a separate object: renaming the copy's start city leaves the original's
// untouched, while id and distance still come across.
TEST(LineModels, CopyIsIndependent)
{
    const auto line = TNLine::initWithDictionary(parse(R"({"id": "L1", "start_city": "武汉市", "distance": 5})"));
    const auto copy = line->copy();
    copy->setStartCity("长沙市");
    EXPECT_EQ(line->startCity(), "武汉市");
    EXPECT_EQ(copy->id(), "L1");
    EXPECT_DOUBLE_EQ(copy->distance(), 5);
}

// cityParam() holds only the city names that are set, under camel-case keys rather than the line's
// own underscore keys. It is empty when neither city is set.
TEST(LineModels, CityParam)
{
    TNLine line;
    EXPECT_TRUE(line.cityParam().isEmpty());
    line.setStartCity("武汉市");
    EXPECT_EQ(compact(line.cityParam()), R"({"startCity":"武汉市"})");
    line.setEndCity("上海市");
    EXPECT_EQ(compact(line.cityParam()), R"({"endCity":"上海市","startCity":"武汉市"})");
}

TEST(LineModels, PriceDescriptions)
{
    const auto vo = TNLineVo::initWithDictionary(parse(fixtures::kLineSearchData));
    // Category 1 is described as its name, then the price with two decimals, then the unit per
    // which it is charged.
    EXPECT_EQ(vo->priceDescOfTransportCategoryCode(1), "轻货: 12.50/立方");
    // the first offer of a category wins
    EXPECT_EQ(vo->priceDescOfTransportCategoryCode(0), "重货: 320.00/吨");
    // A category with no offer, here 2, describes as an empty string. So does category 0 in a
    // result whose only offer is category 1.
    EXPECT_EQ(vo->priceDescOfTransportCategoryCode(2), "");
    const auto lightOnly = TNLineVo::initWithDictionary(parse(R"({"offers": [{"transport_category_code": 1}]})"));
    EXPECT_EQ(lightOnly->priceDescOfTransportCategoryCode(0), "");
    // A result with no offers at all yields no offer object, rather than failing.
    TNLineVo empty;
    EXPECT_FALSE(empty.offerOfTransportCategoryCode(0));
}

TEST(LineModels, ProvinceCityBean)
{
    // hasAllField() is false when only the two cities are given. cityParam() writes back the same
    // camel-case keys the bean was read from.
    const auto bean = TNProvinceCityBean::initWithDictionary(parse(R"({"startCity": "武汉市", "endCity": "上海市"})"));
    ASSERT_TRUE(bean);
    EXPECT_FALSE(bean->hasAllField());
    EXPECT_EQ(compact(bean->cityParam()), R"({"endCity":"上海市","startCity":"武汉市"})");
    // With all four of start province, start city, end province and end city passed in,
    // hasAllField() becomes true.
    EXPECT_TRUE(TNProvinceCityBean::initWithStartProvince("湖北省", "武汉市", "上海市", "上海市")->hasAllField());
}
