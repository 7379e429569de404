// The cargo-type tree built from the server's flat list.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "LinesTestSupport.h"
#include "model/TNJsonDocument.h"
#include "ui/TNCargoTypeQueryAllAPIManager.h"
#include "ui/TNCargoTypeQueryAllReformer.h"

namespace {

// "id(child,child),id" in tree order.
QString shape(const TNCargoTypeList &level)
{
    // shape joins a level's ids with commas and puts each type's children in brackets after it,
    // recursing. For example "1(11(111,112),12),2(21),3" is three roots: 1 holds 11 and 12, and 11
    // holds 111 and 112. An empty level gives an empty string.
    QStringList parts;
    for (const auto &type : level) {
        QString part = type->id();
        if (!type->sub().isEmpty())
            part += QLatin1Char('(') + shape(type->sub()) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

// answerText wraps a data fragment in an envelope with a fixed status as raw text, so the variant
// route and the parsed-JSON route read identical input.
QByteArray answerText(const char *dataJson)
{
    return QByteArray("{\"status\":\"QZ00000\",\"data\":") + dataJson + "}";
}

// answer turns the same text into the QVariant form that treeFromAnswer reads.
QVariant answer(const char *dataJson)
{
    return QJsonDocument::fromJson(answerText(dataJson)).toVariant();
}

struct Case
{
    const char *name;
    const char *data;
    QString tree;
};

} // namespace

TEST(CargoTypeTree, BuiltFromTheFlatListAsATable)
{
    // The expected shapes set the rules. An empty or null parent makes a root, and a child may
    // come before its parent. Children keep the server's order. An unknown parent drops the entry
    // and its descendants. A later duplicate id replaces the earlier entry, parent included.
    // Entries in a cycle or pointing at themselves are dropped with their descendants. A
    // server-given sub is ignored.
    const QList<Case> cases{
        {"flat list: one level", R"([{"id":"a","parent":""},{"id":"b"},{"id":"c","parent":null}])", "a,b,c"},
        {"child before its parent", R"([{"id":"c","parent":"p"},{"id":"p","parent":""}])", "p(c)"},
        {"three levels, server order kept",
         R"([{"id":"x"},{"id":"x2","parent":"x"},{"id":"x1","parent":"x"},{"id":"y","parent":"x1"}])", "x(x2,x1(y))"},
        {"unknown parent: left out with its children",
         R"([{"id":"a"},{"id":"b","parent":"zz"},{"id":"c","parent":"b"}])", "a"},
        {"duplicate id: the later entry counts",
         R"([{"id":"a","name":"old"},{"id":"b"},{"id":"a","parent":"b","name":"new"}])", "b(a)"},
        {"cycle: left out, nothing loops",
         R"([{"id":"a","parent":"b"},{"id":"b","parent":"a"},{"id":"c"},{"id":"d","parent":"a"}])", "c"},
        {"self as parent", R"([{"id":"a","parent":"a"},{"id":"b"}])", "b"},
        {"missing or empty id: dropped", R"([{"name":"no id"},{"id":"","name":"empty"},{"id":"a"}])", "a"},
        {"entries that are no object: dropped", R"([1,"x",null,{"id":"a"}])", "a"},
        {"data not a list", R"({"id":"a"})", ""},
        {"data null", "null", ""},
        {"sub given by the server is ignored", R"([{"id":"a","sub":[{"id":"q"}]}])", "a"},
    };
    for (const Case &c : cases) {
        // Both entry points must build the same tree: treeFromAnswer from the variant and
        // treeFromJson from the parsed document root.
        const TNCargoTypeList roots = TNCargoTypeQueryAllReformer::treeFromAnswer(answer(c.data));
        EXPECT_EQ(shape(roots), c.tree) << c.name;
        // The same tree read straight from the parsed answer.
        const auto parsed = TNJsonDocument::parse(answerText(c.data));
        // The envelope is valid JSON in every case, even when data is null or an object, so
        // parsing must succeed.
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(shape(TNCargoTypeQueryAllReformer::treeFromJson(parsed->root())), c.tree) << c.name;
    }
}

TEST(CargoTypeTree, LaterDuplicateKeepsItsOwnFieldsAndAnswerWithoutDataIsEmpty)
{
    const auto roots = TNCargoTypeQueryAllReformer::treeFromAnswer(
        answer(R"([{"id":"a","name":"old"},{"id":"a","name":"new","level":1}])"));
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots.first()->name(), "new");
    // An answer with no data key, and an answer that is not a map at all, both give an empty list.
    EXPECT_TRUE(TNCargoTypeQueryAllReformer::treeFromAnswer(QVariantMap{{"status", "QZ00000"}}).isEmpty());
    EXPECT_TRUE(TNCargoTypeQueryAllReformer::treeFromAnswer(QVariant(QByteArray("oops"))).isEmpty());
}

TEST(CargoTypeTree, ReformerAnswersTheRootsOfTheFixture)
{
    TNCargoTypeQueryAllReformer reformer;
    // reformData is given a null manager. Its result is a QVariant that holds the TNCargoTypeList
    // of roots.
    const QVariant result = reformer.reformData(nullptr, linestest::fixtureJson("cargoType/queryAllCargoType.do.json"));
    const auto roots = result.value<TNCargoTypeList>();
    // This fixture shape is the one the picker tests walk through.
    EXPECT_EQ(shape(roots), "1(11(111,112),12),2(21),3");
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first()->name(), "日用百货");
}

TEST(CargoTypeTree, ManagerNamesItsEndpointAndCaches)
{
    TNCargoTypeQueryAllAPIManager manager;
    EXPECT_EQ(manager.methodName(), "cargoType/queryAllCargoType.do");
    EXPECT_EQ(manager.serviceType(), "TNServiceTarn");
    EXPECT_EQ(manager.requestType(), RTAPIManagerRequestTypePOST);
    EXPECT_TRUE(manager.shouldCache());
}
