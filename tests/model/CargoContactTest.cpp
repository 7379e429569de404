// Cargo types, cargo items, contacts and transport data.
#include "Fixtures.h"
#include "model/TNCargoTypeVo.h"
#include "model/TNCargos.h"
#include "model/TNContactInfo.h"
#include "model/TNLogisticsInfo.h"

#include <gtest/gtest.h>

using fixtures::compact;
using fixtures::parse;

TEST(CargoModels, SubListIsMadeOnceAndKept)
{
    // sub() hands out the list itself, empty at first. An element appended through one call is
    // seen by the next.
    TNCargoTypeVo vo;
    EXPECT_TRUE(vo.sub().isEmpty());
    vo.sub().append(std::make_shared<TNCargoTypeVo>());
    EXPECT_EQ(vo.sub().size(), 1);
}

TEST(CargoModels, CargoTypeLevelIsAnInteger)
{
    // level arrives as a JSON integer and reads back as 2. With no sub key, sub stays empty.
    const auto type = TNCargoTypeVo::initWithDictionary(
        parse(R"({"id": "T12", "parent": "T1", "parent_name": "工业品", "name": "金属", "level": 2, "level_name": "二级"})"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->level(), 2);
    EXPECT_EQ(type->parent(), "T1");
    EXPECT_TRUE(type->sub().isEmpty());
}

TEST(CargoModels, CargoExportWritesOneMeasureAndAlwaysTheCount)
{
    TNCargos cargo;
    cargo.setName("钢材");
    cargo.setFormat_no("0");
    cargo.setWeight(3);
    // Keys come out in sorted order through the QVariantMap. count is written although it was
    // never set, weight is written, and no other measure appears.
    EXPECT_EQ(compact(cargo.toDictionary()), R"({"count":0,"format_no":"0","name":"钢材","weight":3})");
    // format_no "0" reads as by weight and "1" as not.
    EXPECT_TRUE(cargo.isByWeight());
    cargo.setFormat_no("1");
    EXPECT_FALSE(cargo.isByWeight());
}

TEST(ContactModels, AddressFormatted)
{
    // The province is trimmed, and one space separates it from the trimmed address. With no
    // address the space stays, and an empty object gives a lone space.
    struct Case {
        const char *json;
        const char *expected;
    } cases[] = {
        {R"({"province": " 湖北省 ", "city": "武汉市"})", "湖北省武汉市 "},
        {R"({"province": "湖北省", "city": "武汉市", "address": " 江汉路1号\n"})", "湖北省武汉市 江汉路1号"},
        {R"({})", " "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNContactInfo::initWithDictionary(parse(c.json))->addressFormatted(), c.expected) << c.json;
}

TEST(ContactModels, IdentityIsTheId)
{
    const auto a = TNContactInfo::initWithDictionary(parse(R"({"id": "C1", "name": "张三"})"));
    const auto b = TNContactInfo::initWithDictionary(parse(R"({"id": "C1", "name": "李四", "city": "上海市"})"));
    const auto c = TNContactInfo::initWithDictionary(parse(R"({"id": "C2"})"));
    const auto noId1 = TNContactInfo::initWithDictionary(parse(R"({"name": "甲"})"));
    const auto noId2 = TNContactInfo::initWithDictionary(parse(R"({"name": "乙"})"));
    // Equality and hash follow the id alone, so a different name and city still compare equal.
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(c.get()));
    EXPECT_FALSE(a->isEqual(noId1.get()));
    EXPECT_FALSE(noId1->isEqual(a.get()));
    // Two contacts without an id count as equal and hash to 0, yet neither equals a contact that
    // has one.
    EXPECT_TRUE(noId1->isEqual(noId2.get()));
    EXPECT_EQ(noId1->hash(), 0u);
    EXPECT_FALSE(a->isEqual(nullptr));
    EXPECT_FALSE(a->isEqualToInfo(nullptr));
    TNLogisticsInfo other;
    // An object of another model class is never equal.
    EXPECT_FALSE(noId1->isEqual(&other));
}

TEST(ContactModels, NewContactAlwaysWritesIsdefault)
{
    TNContactInfo contact;
    // A default contact exports only isdefault, as false.
    EXPECT_EQ(compact(contact.toDictionary()), R"({"isdefault":false})");
}

TEST(LogisticsModels, NewObjectExportsOnlyTheTransitTime)
{
    TNLogisticsInfo info;
    // A default object exports only expected_arrive_time, as 0. The type names are looked up from
    // their codes.
    EXPECT_EQ(compact(info.toDictionary()), R"({"expected_arrive_time":0})");
    EXPECT_EQ(TNLogisticsInfo::sendTypeName("1"), "送货到网点");
    EXPECT_EQ(TNLogisticsInfo::receiveTypeName("0"), "送货上门");
}
