// The mapping rules every model follows: optional keys, kinds, dates, refusals, key tables.
#include "model/TNLine.h"
#include "model/TNLineOffer.h"
#include "model/TNLineVo.h"
#include "model/TNLogisticsCompanyLine.h"
#include "model/TNOrderInfo.h"
#include "model/TNPageParam.h"
#include "model/TNMember.h"
#include "model/TNTaskCompleteOption.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Parses JSON text into the QVariant the models take. A parse error fails the current test, but
// the function still returns whatever the document converts to, so the model call that follows
// still runs.
QVariant json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.toVariant();
}

// Serialises an export compactly, so a whole dictionary can be compared as one string.
QString jsonText(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact));
}

} // namespace

// With no keys, the object, optional and time properties stay unset: null id, no line, no price,
// an invalid time and no accessory. Plain numbers and flags read as 0 and false.
TEST(Mapping, EmptyObjectLeavesObjectsUnsetAndPrimitivesZero)
{
    const auto order = TNOrderInfo::initWithDictionary(json("{}"));
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->id().isNull());
    EXPECT_FALSE(order->line());
    EXPECT_FALSE(order->price().has_value());
    EXPECT_FALSE(order->order_time().isValid());
    EXPECT_FALSE(order->accessory().has_value());
    EXPECT_EQ(order->pay_type(), 0);
    EXPECT_EQ(order->outer_status(), 0);
    EXPECT_FALSE(order->noInsure());
}

TEST(Mapping, NullValuesKeepInitialValues)
{
    // An explicit null counts as absent, so each property keeps the value a fresh order has.
    // cargo_img stays an empty list instead of refusing the order.
    const auto order = TNOrderInfo::initWithDictionary(
        json(R"({"id": null, "line": null, "pay_type": null, "cargo_img": null, "order_time": null})"));
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->id().isNull());
    EXPECT_FALSE(order->line());
    EXPECT_EQ(order->pay_type(), 0);
    EXPECT_TRUE(order->cargo_img().isEmpty());
}

TEST(Mapping, DateFromEpochMillisecondsIsWrittenBackAsLocalText)
{
    // 2016-03-01 00:30:00 UTC is 08:30:00 in Asia/Shanghai
    const auto order = TNOrderInfo::initWithDictionary(json(R"({"order_time": 1456792200000})"));
    ASSERT_TRUE(order);
    // The epoch-millisecond number is kept exactly. Export, however, writes it as local
    // "yyyy-MM-dd HH:mm:ss" text, so the expected text only holds when the test runs in the zone
    // named above.
    EXPECT_EQ(order->order_time().toMSecsSinceEpoch(), 1456792200000LL);
    EXPECT_EQ(order->toDictionary().value("order_time").toString(), "2016-03-01 08:30:00");
}

TEST(Mapping, DateTexts)
{
    // Each case holds the input, whether a valid time should result, and the expected UTC time in
    // ISO text.
    struct Case {
        const char *input;
        bool valid;
        const char *utc;
    } cases[] = {
        {R"({"order_time": "2016-03-01 08:30:00"})", true, "2016-03-01T00:30:00Z"},
        {R"({"order_time": "2016-03-01"})", false, ""},
        {R"({"order_time": "yesterday"})", false, ""},
        {R"({"order_time": ""})", false, ""},
        {R"({"order_time": 0})", true, "1970-01-01T00:00:00Z"},
        {R"({"order_time": -500})", true, "1969-12-31T23:59:59Z"},
        {R"({"order_time": 1e300})", false, ""},
    };
    // Text must carry both date and time: a date alone, words or empty text give an invalid time,
    // which export then leaves out. Numbers are epoch milliseconds. -500 lands half a second
    // before the epoch and prints as the previous whole second, because ISO text drops
    // milliseconds. 1e300 gives an invalid time without refusing the order.
    for (const Case &c : cases) {
        const auto order = TNOrderInfo::initWithDictionary(json(c.input));
        ASSERT_TRUE(order) << c.input;
        EXPECT_EQ(order->order_time().isValid(), c.valid) << c.input;
        if (c.valid) {
            EXPECT_EQ(order->order_time().toUTC().toString(Qt::ISODate), c.utc) << c.input;
            EXPECT_TRUE(order->toDictionary().contains("order_time"));
        } else {
            EXPECT_FALSE(order->toDictionary().contains("order_time")) << c.input;
        }
    }
}

// Imported dates are converted on first access: whatever touches the value before that must win or carry it.
TEST(Mapping, ImportedDateBeforeItsFirstAccess)
{
    // utc830 is what both imported forms must read back as. set is what every later write must
    // leave behind, and its local text is the string the step checks compare against.
    const QDateTime utc830 = QDateTime::fromMSecsSinceEpoch(1456792200000LL); // 08:30:00 in Asia/Shanghai
    const QDateTime set = QDateTime::fromMSecsSinceEpoch(1000000000000LL);
    // Five ways to replace the time before its first read: the typed setter, setValueForKey with a
    // number, setValueForKey with text, a second importDictionary, and assignment from a freshly
    // imported order. Each must override the pending imported value.
    const std::function<void(TNOrderInfo &)> steps[] = {
        [&](TNOrderInfo &o) { o.setOrder_time(set); },
        [&](TNOrderInfo &o) { o.setValueForKey("order_time", set.toMSecsSinceEpoch()); },
        [&](TNOrderInfo &o) { o.setValueForKey("order_time", "2001-09-09 09:46:40"); },
        [&](TNOrderInfo &o) { QString error; ASSERT_TRUE(o.importDictionary(json(R"({"order_time": 1000000000000})"), error)); },
        [&](TNOrderInfo &o) { o = *TNOrderInfo::initWithDictionary(json(R"({"order_time": "2001-09-09 09:46:40"})")); },
    };
    // Both the number form and the text form of one instant are tried, so each kind of pending
    // value is covered.
    for (const char *input : {R"({"order_time": 1456792200000})", R"({"order_time": "2016-03-01 08:30:00"})"}) {
        const auto imported = TNOrderInfo::initWithDictionary(json(input));
        ASSERT_TRUE(imported) << input;
        // A copy taken before any read must carry the pending value: the same instant, in local
        // time spec, with the same exported text. Reading the original afterwards must still give
        // that instant, so copying neither consumes nor loses the pending value.
        TNOrderInfo copy = *imported; // copied while still unconverted
        EXPECT_EQ(copy.order_time(), utc830) << input;
        EXPECT_EQ(copy.order_time().timeSpec(), Qt::LocalTime) << input;
        EXPECT_EQ(copy.toDictionary().value("order_time").toString(), "2016-03-01 08:30:00") << input;
        EXPECT_EQ(imported->order_time(), utc830) << input;
        for (const auto &step : steps) {
            // Each step starts from a fresh, never-read order, so the pending value is still
            // present when the step writes over it.
            TNOrderInfo order = *TNOrderInfo::initWithDictionary(json(input));
            step(order);
            EXPECT_EQ(order.order_time(), set) << input;
            EXPECT_EQ(order.toDictionary().value("order_time").toString(), "2001-09-09 09:46:40") << input;
        }
    }
}

TEST(Mapping, FreshPageParamExportsOnlyItsPrimitives)
{
    TNPageParam param;
    // page and rows default to 1 and 20, and they are the only keys a fresh parameter exports.
    EXPECT_EQ(jsonText(param.toDictionary()), R"({"page":1,"rows":20})");
}

TEST(Mapping, UndeclaredKeysAreIgnoredAndNeverWritten)
{
    // Keys with no declared property, such as nickname, are skipped silently while the declared
    // keys beside them are read, and export never writes them.
    const auto member = TNMember::initWithDictionary(json(R"({"name": "王五", "nickname": "w", "phone": "13800138000"})"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name(), "王五");
    EXPECT_EQ(member->phone(), "13800138000");
    EXPECT_FALSE(member->toDictionary().contains("nickname"));
}

TEST(Mapping, SetValueForKeyDropsUndeclaredNames)
{
    // setValueForKey follows the import rules for a single name: a declared name sets its
    // property, and an undeclared one changes nothing.
    TNMember member;
    member.setValueForKey("avatar", "/a.png");
    member.setValueForKey("nickname", "w");
    EXPECT_EQ(member.avatar(), "/a.png");
    EXPECT_FALSE(member.toDictionary().contains("nickname"));
}

// Values of each kind: what is read, and what refuses the whole dictionary.
TEST(Mapping, ConversionsByKind)
{
    // made says whether initWithDictionary should return an order at all. check may be null and
    // only runs on an order that was made.
    struct Case {
        const char *input;
        bool made;
        std::function<void(const TNOrderInfo &)> check;
    };
    // Strings take numbers as text and keep "" as non-null, but an object or array refuses the
    // order. price takes numbers or numeric text. Integers read 1.9 as 1, true as 1 and "1" as 1,
    // and refuse words and 1e300. Lists keep mixed items but refuse a lone value or an object.
    // cargos refuses the order when an item is not a dictionary or has a bad field. A bad line
    // only leaves line unset, and text for logisticsInfo still yields an object whose field reads
    // 0.
    const std::vector<Case> cases = {
        {R"({"remark": 12})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.remark(), "12"); }},
        {R"({"remark": 12.5})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.remark(), "12.5"); }},
        {R"({"remark": ""})", true, [](const TNOrderInfo &o) { EXPECT_FALSE(o.remark().isNull()); EXPECT_TRUE(o.remark().isEmpty()); }},
        {R"({"remark": {}})", false, nullptr},
        {R"({"remark": ["a"]})", false, nullptr},
        {R"({"price": "12.5"})", true, [](const TNOrderInfo &o) { EXPECT_DOUBLE_EQ(*o.price(), 12.5); }},
        {R"({"price": 7})", true, [](const TNOrderInfo &o) { EXPECT_DOUBLE_EQ(*o.price(), 7.0); }},
        {R"({"price": "cheap"})", false, nullptr},
        {R"({"price": {}})", false, nullptr},
        {R"({"pay_type": 1})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.pay_type(), 1); }},
        {R"({"pay_type": 1.9})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.pay_type(), 1); }},
        {R"({"pay_type": true})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.pay_type(), 1); }},
        {R"({"pay_type": "1"})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.pay_type(), 1); }},
        {R"({"pay_type": "monthly"})", false, nullptr},
        {R"({"pay_type": 1e300})", false, nullptr},
        {R"({"outer_status": 268435456})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.outer_status(), TNOrderInfo::kOuterStatusCompleted); }},
        {R"({"noInsure": true})", true, [](const TNOrderInfo &o) { EXPECT_TRUE(o.noInsure()); }},
        {R"({"noInsure": 0})", true, [](const TNOrderInfo &o) { EXPECT_FALSE(o.noInsure()); }},
        {R"({"noInsure": []})", false, nullptr},
        {R"({"cargo_img": ["/a.jpg", 3]})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.cargo_img().size(), 2); EXPECT_EQ(o.cargo_img().first().toString(), "/a.jpg"); }},
        {R"({"cargo_img": "/a.jpg"})", false, nullptr},
        {R"({"cargo_img": {"0": "/a.jpg"}})", false, nullptr},
        {R"({"cargos": {"name": "钢材"}})", false, nullptr},
        {R"({"cargos": ["钢材"]})", false, nullptr},
        {R"({"cargos": [{"name": "钢材", "count": "many"}]})", false, nullptr},
        {R"({"cargos": [{"name": "钢材", "count": 3}]})", true, [](const TNOrderInfo &o) { ASSERT_EQ(o.cargos().size(), 1); EXPECT_EQ(o.cargos().first()->count(), 3); }},
        // nested models that cannot be read leave the property unset and the order is still made
        {R"({"line": "北京-上海", "id": "Y1"})", true, [](const TNOrderInfo &o) { EXPECT_FALSE(o.line()); EXPECT_EQ(o.id(), "Y1"); }},
        {R"({"line": [1, 2]})", true, [](const TNOrderInfo &o) { EXPECT_FALSE(o.line()); }},
        {R"({"line": {"start_Latitude": "north"}, "id": "Y2"})", true, [](const TNOrderInfo &o) { EXPECT_FALSE(o.line()); EXPECT_EQ(o.id(), "Y2"); }},
        {R"({"logisticsInfo": "soon"})", true, [](const TNOrderInfo &o) { EXPECT_EQ(o.logisticsInfo()->expected_arrive_time(), 0); }},
        {R"({"order_time": {}})", false, nullptr},
    };
    // A refused dictionary shows up as a null result, compared here against made.
    for (const Case &c : cases) {
        const auto order = TNOrderInfo::initWithDictionary(json(c.input));
        EXPECT_EQ(bool(order), c.made) << c.input;
        if (order && c.check)
            c.check(*order);
    }
}

TEST(Mapping, OnlyDictionariesMakeModels)
{
    // Arrays, even one holding a dictionary, plain strings, numbers, a null pointer and an empty
    // QVariant must all give no model.
    const QVariant inputs[] = {json("[]"), json(R"([{"id": "1"}])"), QVariant("order"), QVariant(3),
                               QVariant::fromValue(nullptr), QVariant()};
    for (const QVariant &input : inputs)
        EXPECT_FALSE(TNOrderInfo::initWithDictionary(input)) << input.typeName();
}

TEST(Mapping, PlainDictionaryProperty)
{
    // A property typed as a plain dictionary keeps its nested content as is, arrays included, and
    // exports it back unchanged. A non-dictionary value for that property refuses the whole
    // option.
    const auto option = TNTaskCompleteOption::initWithDictionary(json(R"({"bizKey": "k", "content": {"a": [1]}})"));
    ASSERT_TRUE(option);
    EXPECT_EQ(jsonText(option->toDictionary()), R"({"bizKey":"k","content":{"a":[1]}})");
    EXPECT_FALSE(TNTaskCompleteOption::initWithDictionary(json(R"({"content": "a"})")));
}

// Only the line, the offer and the carrier line have keys of their own; everything else uses the names.
TEST(Mapping, KeyTables)
{
    // Builds the expected key by putting an underscore before each upper-case letter and lowering
    // that letter, so transportCategoryCode becomes transport_category_code.
    auto underscore = [](const QString &name) {
        QString key;
        for (const QChar c : name) {
            if (c.isUpper())
                key += QLatin1Char('_') + c.toLower();
            else
                key += c;
        }
        return key;
    };
    // The offer and the carrier line must declare at least one property, and every key must be
    // exactly the underscore form of its name.
    for (const tn::Schema *schema : {&TNLineOffer::staticSchema(), &TNLogisticsCompanyLine::staticSchema()}) {
        ASSERT_FALSE(schema->properties().isEmpty());
        for (const tn::Property &p : schema->properties())
            EXPECT_EQ(p.key, underscore(QString::fromLatin1(p.name)));
    }
    // These models use the property name itself as the key. An empty property list would pass this
    // loop.
    for (const tn::Schema *schema : {&TNOrderInfo::staticSchema(), &TNMember::staticSchema(), &TNLineVo::staticSchema()}) {
        for (const tn::Property &p : schema->properties())
            EXPECT_EQ(p.key, QString::fromLatin1(p.name));
    }
    // The line's keys are listed whole, in declaration order, because they mix styles. Most are
    // underscored, but both latitude keys keep a capital L, which the underscore rule above would
    // not produce.
    QStringList lineKeys;
    for (const tn::Property &p : TNLine::staticSchema().properties())
        lineKeys << p.key;
    EXPECT_EQ(lineKeys, QStringList({"id", "start_address_no", "start_province", "start_city", "end_address_no",
                                     "end_province", "end_city", "start_Latitude", "start_longitude", "end_Latitude",
                                     "end_longitude", "distance", "line_url"}));
}
