// The two model readers (dictionary and parsed answer) give the same models, and bad input is refused.
#include "Fixtures.h"
#include "model/TNAddressBean.h"
#include "model/TNCargoTypeVo.h"
#include "model/TNJsonDocument.h"
#include "model/TNLineVo.h"
#include "model/TNMember.h"
#include "model/TNMemberMessageConfig.h"
#include "model/TNMessageStatReformer.h"
#include "model/TNMessageStatResult.h"
#include "model/TNOrderListPageResult.h"
#include "model/TNOrderMessageListPageResult.h"
#include "model/TNOrderMessageListReformer.h"
#include "model/TNOrderSearchResult.h"
#include "model/TNOrderTraceVo.h"
#include "model/TNPageParam.h"
#include "model/TNProvinceCityBean.h"
#include "model/TNTaskCompleteOption.h"
#include "model/TNUploadReformer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The value with the type of every part (QVariant's == compares numbers across types).
QString typed(const QVariant &v)
{
    // Maps are written key by key in the map's sorted order, with each value typed recursively, so
    // two maps compare equal only if every nested value has the same type too.
    if (v.metaType().id() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            parts << it.key() + QStringLiteral(": ") + typed(it.value());
        return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
    }
    // Lists keep their order, and each element is typed recursively.
    if (v.metaType().id() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &item : v.toList())
            parts << typed(item);
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    }
    QString text = v.toString();
    // Doubles are printed with 17 significant digits so that values differing only in the last
    // bits differ as text too. An int 1 gives "int 1" and a double 1 gives "double 1".
    if (v.metaType().id() == QMetaType::Double)
        text = QString::number(v.toDouble(), 'g', 17);
    return QString::fromUtf8(v.metaType().name()) + QStringLiteral(" ") + text;
}

struct Outcome {
    bool dictionaryRead = false;
    bool jsonRead = false;
    QVariantMap fromDictionary;
    QVariantMap fromJson;
};

// Reads text as Model both ways: QJsonDocument's dictionary through initWithDictionary, the simdjson
// document through initWithJson.
template <class Model>
Outcome readBoth(const QByteArray &text)
{
    // Both flags stay false when a reader refuses the input, and the maps hold that reader's model
    // exported back through toDictionary.
    Outcome out;
    QJsonParseError error;
    const QVariant dictionary = QJsonDocument::fromJson(text, &error).toVariant();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    const auto doc = TNJsonDocument::parse(text);
    EXPECT_TRUE(doc) << text.constData();
    // When the text does not parse, both flags stay false, and the equality checks that follow
    // compare two empty outcomes.
    if (!doc)
        return out;
    if (auto model = Model::initWithDictionary(dictionary)) {
        out.dictionaryRead = true;
        out.fromDictionary = model->toDictionary();
    }
    if (auto model = Model::initWithJson(doc->root())) {
        out.jsonRead = true;
        out.fromJson = model->toDictionary();
    }
    return out;
}

using Reader = std::function<Outcome(const QByteArray &)>;

// A value for every declared property of a model, by its kind: `texts` gives numbers as texts, dates as texts
// and nested objects where lists are declared (which those lists refuse).
template <class Model>
QByteArray everyKey(bool texts)
{
    QStringList members;
    // Properties are matched by the identity of their kind's ops table, and each kind gets one
    // value.
    for (const tn::Property &p : Model::staticSchema().properties()) {
        QString value;
        // For a text property the natural value embeds the property's name; the text variant gives
        // a bare number.
        if (p.ops == &tn::kind::Text::ops())
            value = texts ? QStringLiteral("42") : QStringLiteral("\"名称 %1\"").arg(p.name);
        else if (p.ops == &tn::kind::Number::ops())
            value = texts ? QStringLiteral("\"12.5\"") : QStringLiteral("7.25");
        else if (p.ops == &tn::kind::Int64::ops())
            value = texts ? QStringLiteral("\" 30 \"") : QStringLiteral("3");
        else if (p.ops == &tn::kind::Double::ops())
            value = texts ? QStringLiteral("\"1e2\"") : QStringLiteral("30.5");
        else if (p.ops == &tn::kind::Bool::ops())
            value = texts ? QStringLiteral("1") : QStringLiteral("true");
        else if (p.ops == &tn::kind::Date::ops())
            value = texts ? QStringLiteral("\"2016-03-01 08:30:00\"") : QStringLiteral("1456792200123.5");
        else if (p.ops == &tn::kind::PlainList::ops() || p.ops == &tn::kind::LazyPlainList::ops())
            value = QStringLiteral("[\"a\", 1, null, {\"b\": [true]}]");
        else if (p.ops == &tn::kind::PlainMap::ops())
            value = QStringLiteral("{\"k\": [1, 2.5], \"n\": null}");
        else // nested models and model lists
            value = texts ? QStringLiteral("{\"id\": \"N1\"}") : QStringLiteral("[{\"id\": \"N1\"}, {}]");
        // The JSON key comes from p.key, which may differ from the property's name.
        members << QStringLiteral("\"%1\": %2").arg(p.key, value);
    }
    // Every input also carries a key outside the schema, so both readers meet one.
    members << QStringLiteral("\"undeclared\": {\"x\": 1}");
    return QStringLiteral("{%1}").arg(members.join(QStringLiteral(", "))).toUtf8();
}

struct ModelCase {
    const char *name;
    Reader read;
    std::function<QByteArray(bool)> input;
};

template <class Model>
ModelCase modelCase(const char *name)
{
    // The two function templates are instantiated for Model and stored as std::function, so one
    // table can hold every model class.
    return {name, &readBoth<Model>, &everyKey<Model>};
}

} // namespace

TEST(JsonReader, EveryModelClassReadsAlikeFromEveryKindOfValue)
{
    // Every case runs with the natural input and with the text variant.
    const QList<ModelCase> cases = {
        modelCase<TNAddress>("TNAddress"), modelCase<TNAddressBean>("TNAddressBean"),
        modelCase<TNAddressPoint>("TNAddressPoint"), modelCase<TNCargoType>("TNCargoType"),
        modelCase<TNCargoTypeVo>("TNCargoTypeVo"), modelCase<TNCargos>("TNCargos"),
        modelCase<TNContactInfo>("TNContactInfo"), modelCase<TNLine>("TNLine"),
        modelCase<TNLineOffer>("TNLineOffer"), modelCase<TNLineVo>("TNLineVo"),
        modelCase<TNLogisticsCompanyLine>("TNLogisticsCompanyLine"),
        modelCase<TNLogisticsInfo>("TNLogisticsInfo"), modelCase<TNMember>("TNMember"),
        modelCase<TNMemberMessageConfig>("TNMemberMessageConfig"), modelCase<TNMessage>("TNMessage"),
        modelCase<TNMessageStat>("TNMessageStat"), modelCase<TNMessageStatResult>("TNMessageStatResult"),
        modelCase<TNOrderInfo>("TNOrderInfo"), modelCase<TNOrderListPageResult>("TNOrderListPageResult"),
        modelCase<TNOrderMessage>("TNOrderMessage"),
        modelCase<TNOrderMessageListPageResult>("TNOrderMessageListPageResult"),
        modelCase<TNOrderSearchResult>("TNOrderSearchResult"), modelCase<TNOrderTraceVo>("TNOrderTraceVo"),
        modelCase<TNOrderTrackPoint>("TNOrderTrackPoint"), modelCase<TNOrderValuation>("TNOrderValuation"),
        modelCase<TNPageParam>("TNPageParam"), modelCase<TNPageResult>("TNPageResult"),
        modelCase<TNPayInfo>("TNPayInfo"), modelCase<TNProvinceCityBean>("TNProvinceCityBean"),
        modelCase<TNTaskCompleteOption>("TNTaskCompleteOption"), modelCase<TNUser>("TNUser"),
        modelCase<TNValuationItem>("TNValuationItem"),
    };
    for (const ModelCase &c : cases) {
        for (const bool texts : {false, true}) {
            const QByteArray input = c.input(texts);
            const Outcome o = c.read(input);
            // Both readers must agree on whether they read the input and, through typed, on every
            // value and its type.
            EXPECT_EQ(o.dictionaryRead, o.jsonRead) << c.name << " " << input.constData();
            EXPECT_EQ(typed(o.fromDictionary), typed(o.fromJson)) << c.name << " " << input.constData();
            // natural values are always read; the text variant only fails on lists given as objects
            if (!texts) {
                EXPECT_TRUE(o.jsonRead) << c.name;
            }
        }
    }
}

TEST(JsonReader, AnswersOfTheServiceAndEdgeCasesReadAlike)
{
    struct Case {
        const char *name;
        Reader read;
        QByteArray text;
        bool read_;
    };
    // Each case gives a name, the reader to use, the input, and whether both readers must accept
    // it.
    const QList<Case> cases = {
        {"order of the service", &readBoth<TNOrderInfo>, fixtures::kOrderData, true},
        {"line search of the service", &readBoth<TNLineVo>, fixtures::kLineSearchData, true},
        {"empty object", &readBoth<TNOrderInfo>, "{}", true},
        {"nulls keep initial values", &readBoth<TNOrderInfo>,
         R"({"id":null,"cargos":null,"line":null,"pay_type":null,"price":null,"order_time":null,"noInsure":null})",
         true},
        {"numbers as texts and texts as numbers", &readBoth<TNOrderInfo>,
         R"({"id":12345678901,"weight":2.5,"total":-0.0,"price":"435.50","pay_type":"1","status":"3.9","noInsure":"1"})",
         true},
        {"integral doubles are integers", &readBoth<TNOrderInfo>, R"({"id":1.0,"weight":1e2,"status":4.0E0})", true},
        {"unsigned beyond the signed range", &readBoth<TNOrderInfo>, R"({"id":18446744073709551615})", true},
        {"status too large for 64 bits is refused", &readBoth<TNOrderInfo>, R"({"status":1e19})", false},
        {"date as milliseconds", &readBoth<TNOrderInfo>, R"({"order_time":1456792200000})", true},
        {"date as text", &readBoth<TNOrderInfo>, R"({"order_time":"2016-03-01 08:30:00"})", true},
        {"date text of another shape stays unset", &readBoth<TNOrderInfo>, R"({"order_time":"2016-03-01"})", true},
        {"date out of range stays unset", &readBoth<TNOrderInfo>, R"({"order_time":1e300})", true},
        {"date as object refuses", &readBoth<TNOrderInfo>, R"({"order_time":{}})", false},
        {"text as object refuses", &readBoth<TNOrderInfo>, R"({"id":{"a":1}})", false},
        {"number as array refuses", &readBoth<TNOrderInfo>, R"({"price":[1]})", false},
        {"number as word refuses", &readBoth<TNOrderInfo>, R"({"price":"cheap"})", false},
        {"bool from text refuses unless numeric", &readBoth<TNOrderInfo>, R"({"noInsure":"yes"})", false},
        {"nested model as text stays unset", &readBoth<TNOrderInfo>, R"({"line":"L1"})", true},
        {"nested model refused stays unset", &readBoth<TNOrderInfo>, R"({"line":{"distance":"far"}})", true},
        {"model list with a non-object refuses", &readBoth<TNOrderInfo>, R"({"cargos":[{},1]})", false},
        {"model list with a refused element refuses", &readBoth<TNOrderInfo>, R"({"cargos":[{"count":"x"}]})",
         false},
        {"model list as object refuses", &readBoth<TNOrderInfo>, R"({"cargos":{"name":"x"}})", false},
        {"nested lists of models", &readBoth<TNOrderListPageResult>,
         R"({"page":2,"total":3,"rows":[{"id":"A","cargos":[{"name":"x"},{"name":"y"}]},{"id":"B","cargos":[]}]})",
         true},
        {"plain list keeps its values", &readBoth<TNOrderInfo>, R"({"cargo_img":["a",null,1.5,1.0,-0.0,1e2,[2],{"k":true}]})",
         true},
        {"plain list as text refuses", &readBoth<TNOrderInfo>, R"({"cargo_img":"a.jpg"})", false},
        {"repeated keys: the last one wins", &readBoth<TNOrderInfo>, R"({"price":"bad","price":2,"id":"a","id":"b"})",
         true},
        {"repeated keys: a last bad value refuses", &readBoth<TNOrderInfo>, R"({"price":2,"price":"bad"})", false},
        {"escaped and unicode keys and texts", &readBoth<TNOrderInfo>,
         R"({"i\u0064":"\u6b66\u6c49\n\"x\"","remark":"\ud83d\ude9a","\u0000":1})", true},
        {"mapped keys", &readBoth<TNLine>, R"({"start_Latitude":"30.5","end_address_no":310100,"startCity":"x"})", true},
        {"array where an object is needed", &readBoth<TNOrderInfo>, "[{}]", false},
    };
    for (const Case &c : cases) {
        const Outcome o = c.read(c.text);
        EXPECT_EQ(o.dictionaryRead, c.read_) << c.name;
        EXPECT_EQ(o.jsonRead, c.read_) << c.name;
        // Even refused inputs must leave both exports equal.
        EXPECT_EQ(typed(o.fromDictionary), typed(o.fromJson)) << c.name;
    }
}

TEST(JsonReader, ReadsTheServiceOrderInFull)
{
    const auto doc = TNJsonDocument::parse(QByteArray(fixtures::kOrderData));
    ASSERT_TRUE(doc);
    const auto order = TNOrderInfo::initWithJson(doc->root());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->id(), "YD201603010001");
    ASSERT_EQ(order->cargos().size(), 2);
    EXPECT_EQ(order->cargos().at(1)->name(), "棉被");
    ASSERT_TRUE(order->line());
    EXPECT_EQ(order->line()->distance(), 839);
    // order_time is read from milliseconds since the epoch.
    EXPECT_EQ(order->order_time(), QDateTime::fromMSecsSinceEpoch(1456792200000LL));
}

TEST(JsonReader, BadInputIsAFailedParseNeverACrash)
{
    // 5000 levels of nesting must be refused rather than exhaust the stack.
    const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    // A well-formed answer, cut short below to make the truncated case.
    const QByteArray page = R"({"status":"QZ00000","data":{"rows":[{"id":"A"},{"id":"B"}]}})";
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"nothing", ""},
        {"not JSON", "<html>Bad gateway</html>"},
        {"a bare value", "42"},
        {"a bare text", "\"QZ00000\""},
        {"truncated", page.left(page.size() - 7)},
        {"cut inside a text", R"({"status":"QZ0)"},
        {"garbage after the value", R"({"a":1} x)"},
        {"too deep", deep},
        {"invalid UTF-8", "{\"id\":\"\xff\xfe\"}"},
        {"lone surrogate", R"({"id":"\ud800"})"},
        {"huge number", R"({"price":1e400})"},
        {"integer beyond 64 bits", R"({"id":123456789012345678901234567890})"},
        {"bad escape", R"({"id":"\x"})"},
        {"trailing comma", R"({"id":"a",})"},
    };
    for (const auto &c : cases) {
        // Each of these parses to nothing.
        EXPECT_FALSE(TNJsonDocument::parse(c.text)) << c.name;
    }
    // a document nested within the limit still parses and converts
    const QByteArray nested = QByteArray(500, '[') + QByteArray(500, ']');
    const auto doc = TNJsonDocument::parse(nested);
    ASSERT_TRUE(doc);
    // The outer array holds one element, the next nested array.
    EXPECT_EQ(doc->toVariant().toList().size(), 1);
    // The root is an array, so an order model refuses it.
    EXPECT_FALSE(TNOrderInfo::initWithJson(doc->root()));
}

TEST(JsonReader, VariantFormIsTheOneOfQJsonDocument)
{
    // Includes a repeated key and an integer one past the largest signed 64-bit value, so both
    // parsers must agree on both.
    const QByteArray text = R"({"a":[1,-0.0,1.5,1e2,9223372036854775808,true,null,"x",""],"b":{"c":{}},"d":1,"d":[2]})";
    const auto doc = TNJsonDocument::parse(text);
    ASSERT_TRUE(doc);
    EXPECT_EQ(typed(doc->toVariant()), typed(QJsonDocument::fromJson(text).toVariant()));
    const QByteArray all = fixtures::kOrderData;
    EXPECT_EQ(typed(TNJsonDocument::parse(all)->toVariant()), typed(QJsonDocument::fromJson(all).toVariant()));
}

TEST(JsonReader, TextsOutliveTheirAnswerAndEachChangesAlone)
{
    // Texts short and long, ASCII and not, empty, with escapes and a leading byte order mark; and enough of them
    // to fill more than one block of texts.
    QStringList expected = {QStringLiteral("钢材"), QStringLiteral("YD20160301000001"), QString(600, u'长'),
                            QStringLiteral(""), QStringLiteral("a\"b\\c\n"), QStringLiteral("\uFEFFx"),
                            QStringLiteral("上海市 / 武汉市"), QStringLiteral("Zürich, naïve café"),
                            QStringLiteral("货 😀 ok"), QStringLiteral("😀"), QStringLiteral("\u07FF\u0800\uFFFD\uFFFF")};
    // 3000 more texts, enough to fill more than one block of texts.
    for (int i = 0; i < 3000; ++i)
        expected << QStringLiteral("row %1 货").arg(i);
    QJsonArray array;
    for (const QString &text : expected)
        array.append(text);
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);

    // Two neighbours read together, kept while many more texts are read after them.
    QString left, right;
    {
        // The first element fills left because it starts empty, and the second fills right.
        const auto doc = TNJsonDocument::parse(R"(["左边","右边"])");
        ASSERT_TRUE(doc);
        doc->root().forEachElement([&](const TNJsonValue &v) {
            (left.isEmpty() ? left : right) = v.toString();
            return true;
        });
    }
    QStringList texts;
    {
        const auto doc = TNJsonDocument::parse(bytes);
        ASSERT_TRUE(doc);
        doc->root().forEachElement([&texts](const TNJsonValue &v) {
            texts << v.toString();
            return true;
        });
    } // the document is gone
    // The texts are compared after their document has been destroyed.
    ASSERT_EQ(texts, expected);
    for (const QString &text : texts) {
        EXPECT_FALSE(text.isNull());
        // Reads the code unit at size(), which must be 0, as in any QString.
        EXPECT_EQ(text.utf16()[text.size()], 0) << qPrintable(text.left(20)); // 0-terminated as QString's own
    }
    // Each text changes alone, also once it is the last one left of those read together.
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i].append(u'+');
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], expected[i] + u'+');
    texts.clear();
    // Changing one neighbour never touches the other, while both live and once one is left.
    right.prepend(u'<');
    right.append(QStringLiteral("尾"));
    EXPECT_EQ(left, QStringLiteral("左边"));
    left.append(QString(50, u'x'));
    EXPECT_EQ(right, QStringLiteral("<右边尾"));
    // left is dropped, so right is the only text left of the two read together, and it must still
    // change alone.
    left = QString();
    right.prepend(QStringLiteral("前"));
    right.append(QString(50, u'y'));
    EXPECT_EQ(right, QStringLiteral("前<右边尾") + QString(50, u'y'));
}

TEST(JsonReader, ReformersReadTheParsedAnswerAsTheirDictionaries)
{
    struct Case {
        const char *name;
        RTAPIManagerCallbackDataReformer *reformer;
        QByteArray text;
    };
    const QList<Case> cases = {
        {"upload", TNUploadReformer::instance(), R"({"status":"QZ00000","data":{"source_path":"/u/1.jpg"}})"},
        {"upload without path", TNUploadReformer::instance(), R"({"data":{"source_path":1}})"},
        {"message stats", TNMessageStatReformer::instance(),
         R"({"status":"QZ00000","data":[{"type":1,"count":2,"lastMsg":{"content":"已发车"}}]})"},
        {"message page", TNOrderMessageListReformer::instance(),
         R"({"data":{"page":1,"total":1,"rows":[{"id":"M1","content":"到达"}]}})"},
        {"message page without data", TNOrderMessageListReformer::instance(), R"({"status":"QZ00000"})"},
        {"message page with null data", TNOrderMessageListReformer::instance(), R"({"data":null})"},
    };
    for (const Case &c : cases) {
        const auto doc = TNJsonDocument::parse(c.text);
        ASSERT_TRUE(doc) << c.name;
        // Both reformers are called without a manager. One reads the parsed document and the other
        // reads QJsonDocument's variant.
        const QVariant fromJson = c.reformer->reformJson(nullptr, doc->root());
        const QVariant fromDictionary = c.reformer->reformData(nullptr, QJsonDocument::fromJson(c.text).toVariant());
        // Validity and type must match in every case, including missing or null data.
        EXPECT_EQ(fromJson.isValid(), fromDictionary.isValid()) << c.name;
        EXPECT_EQ(fromJson.metaType(), fromDictionary.metaType()) << c.name;
        if (fromJson.metaType().id() == QMetaType::QString) {
            EXPECT_EQ(fromJson, fromDictionary) << c.name;
        }
        // value gives a null pointer when the variant holds another type, so each of these
        // branches runs only for its own reformer's result.
        if (auto page = fromJson.value<std::shared_ptr<TNOrderMessageListPageResult>>()) {
            EXPECT_EQ(typed(page->toDictionary()),
                      typed(fromDictionary.value<std::shared_ptr<TNOrderMessageListPageResult>>()->toDictionary()));
        }
        if (auto stats = fromJson.value<std::shared_ptr<TNMessageStatResult>>()) {
            EXPECT_EQ(typed(stats->toDictionary()),
                      typed(fromDictionary.value<std::shared_ptr<TNMessageStatResult>>()->toDictionary()));
        }
    }
}
