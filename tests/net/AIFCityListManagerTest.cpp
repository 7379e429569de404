// The city list: look-ups by name, id and position over a small list, the stored current city, and the
// parameter check that keeps it from ever sending.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "net/AIFCityListManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

namespace {

// Puts the small fixture list in the Library folder, where it wins over the shipped one.
void useSmallCityList()
{
    // QFile::copy will not overwrite an existing file, so the old Library copy is removed first.
    const QString source = QDir(QStringLiteral(TARN_NET_FIXTURES)).filePath("CityListSmall.plist");
    const QString target = QDir(fd::Files::libraryDir()).filePath("CityList.plist");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source, target));
}

// Builds one list element in the shape the manager reads: a "ct" map holding id, name, pinyin and
// map data, plus "isopen". Every entry gets the same square, longitude 121 to 122 and latitude 31
// to 32, with centre (121.5, 31.5).
QVariantMap entry(const QString &id, const QString &name, const QString &pinyin)
{
    const QVariantList shape{QVariantList{121.0, 32.0}, QVariantList{122.0, 32.0}, QVariantList{122.0, 31.0},
                             QVariantList{121.0, 31.0}};
    return {{"ct", QVariantMap{{"id", id}, {"name", name}, {"pinyin", pinyin},
                               {"gmap_info", QVariantMap{{"shape", shape}, {"center", QVariantList{121.5, 31.5}},
                                                         {"diff", QVariantList{0, 0}}}}}},
            {"isopen", true}};
}

// The system never lets the list load; this one does, so that a list answered over HTTP reaches the handler.
class LoadingCityList : public AIFCityListManager
{
public:
    // A method name, a service type and a check that accepts any parameters let loadData go out to
    // the fake service. The base manager refuses its parameters, as NeverSends shows.
    QString methodName() const override { return QStringLiteral("city/list.do"); }
    QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) override { return true; }
};

// Collects each entry's "ct"/"id" in list order, so the tests can compare both membership and
// order.
QStringList ids(const QVariantList &cities)
{
    QStringList out;
    for (const QVariant &c : cities)
        out << c.toMap().value("ct").toMap().value("id").toString();
    return out;
}

} // namespace

TEST(AIFCityListManager, ReadsTheShippedListWithoutALibraryCopy)
{
    auto manager = std::make_shared<AIFCityListManager>();
    EXPECT_GT(manager->cities().size(), 300);
    EXPECT_EQ(manager->cityInfoWithCityName("上海").value("id").toString(), QString("310000"));
    EXPECT_EQ(manager->cityInfoWithCityName("武汉").value("id").toString(), QString("420100"));
    EXPECT_EQ(manager->cityNameWithCityId("420100"), QString("武汉"));
}

TEST(AIFCityListManager, ReadsTheListOnItsFirstUseAndOnlyThen)
{
    // Made before the Library copy exists: nothing is read yet, so the first look-up finds the copy.
    auto manager = std::make_shared<AIFCityListManager>();
    const QString copy = QDir(fd::Files::libraryDir()).filePath("CityList.plist");
    ASSERT_TRUE(fd::Files::writeAtomically(
        copy, fd::PropertyList::xml(QVariantList{entry("31", "上海", "shanghai"), entry("42", "武汉", "wuhan")})));
    // The file is read on the first call to cities(), not when the manager is built, which is why
    // the copy written after construction is the one seen.
    EXPECT_EQ(ids(manager->cities()), (QStringList{"31", "42"}));
    EXPECT_EQ(manager->cityNameWithCityId("42"), QString("武汉"));

    // Read once: a later change of the file is not seen by this manager, a new one reads it.
    ASSERT_TRUE(fd::Files::writeAtomically(copy, fd::PropertyList::xml(QVariantList{entry("9", "北京", "beijing")})));
    // The list is held after the first read: the rewritten file shows only in a new manager.
    EXPECT_EQ(ids(manager->cities()), (QStringList{"31", "42"}));
    EXPECT_EQ(ids(std::make_shared<AIFCityListManager>()->cities()), QStringList{"9"});
    QFile::remove(copy);
}

// The small list has two entries named 上海. The look-up returns the later one (id 3, pinyin
// "shanghaier") and matches the name exactly, so "上海市" and "" find nothing.
TEST(AIFCityListManager, NameLookUpAnswersTheLastEntryOfThatName)
{
    useSmallCityList();
    auto manager = std::make_shared<AIFCityListManager>();
    ASSERT_EQ(manager->cities().size(), 4);
    const QVariantMap city = manager->cityInfoWithCityName("上海");
    EXPECT_EQ(city.value("id").toString(), QString("3"));
    EXPECT_EQ(city.value("pinyin").toString(), QString("shanghaier"));
    EXPECT_TRUE(manager->cityInfoWithCityName("上海市").isEmpty());
    EXPECT_TRUE(manager->cityInfoWithCityName("").isEmpty());
}

// Points on a shape's edge or corner count as inside. Where two shapes overlap, the earlier entry
// wins. A hit carries only the "id" and "name" keys.
TEST(AIFCityListManager, PositionLookUpIncludesEdgesAndPrefersTheEarlierEntry)
{
    useSmallCityList();
    auto manager = std::make_shared<AIFCityListManager>();
    struct Case { double lat, lng; const char *id; };
    const Case cases[] = {
        {32.0, 121.0, "1"},     // north-west corner of 上海
        {31.0, 122.0, "1"},     // south-east corner
        {31.5, 121.2, "1"},     // inside 上海 and 苏州: the earlier entry
        {31.5, 120.8, "2"},     // 苏州 only
        {30.0, 115.0, "4"},     // south-east corner of 武汉
        {32.0001, 121.5, ""},   // just north of 上海
        {29.9999, 114.5, ""},   // just south of 武汉
        {0.0, 0.0, ""},
    };
    for (const Case &c : cases) {
        const QVariantMap found = manager->cityWithLocation({c.lat, c.lng});
        EXPECT_EQ(found.value("id").toString(), QString(c.id)) << c.lat << "," << c.lng;
        if (!found.isEmpty()) {
            EXPECT_EQ(found.keys(), (QStringList{"id", "name"}));
        }
    }
}

TEST(AIFCityListManager, IdLookUps)
{
    useSmallCityList();
    auto manager = std::make_shared<AIFCityListManager>();
    EXPECT_EQ(manager->cityNameWithCityId("4"), QString("武汉"));
    EXPECT_TRUE(manager->cityNameWithCityId("9").isNull());
    EXPECT_EQ(manager->cityInfoWithCityId("2").value("pinyin").toString(), QString("suzhou"));

    // The stored position for 武汉 comes back as latitude 30.6 and longitude 114.3, and an unknown
    // id gives no value at all.
    const auto wuhan = manager->cityLocationWithCityId("4");
    ASSERT_TRUE(wuhan.has_value());
    EXPECT_DOUBLE_EQ(wuhan->latitude, 30.6);
    EXPECT_DOUBLE_EQ(wuhan->longitude, 114.3);
    EXPECT_FALSE(manager->cityLocationWithCityId("9").has_value());

    // An unknown id gives a zero offset rather than an empty result.
    EXPECT_EQ(manager->cityOffsetWithCityId("1"), QPointF(0.5, 0.25));
    EXPECT_EQ(manager->cityOffsetWithCityId("9"), QPointF(0, 0));

    // The open flag is the stored bool. Both "-1" and an unknown id give an invalid QVariant, so
    // callers can tell "closed" apart from "unknown".
    EXPECT_FALSE(manager->cityIsOpenWithCityId("-1").isValid());
    EXPECT_EQ(manager->cityIsOpenWithCityId("1"), QVariant(true));
    EXPECT_EQ(manager->cityIsOpenWithCityId("2"), QVariant(false));
    EXPECT_FALSE(manager->cityIsOpenWithCityId("9").isValid());

    // The position is tested against the shape of the named city only, and an unknown id is always
    // false.
    EXPECT_TRUE(manager->isLocationInCity({30.5, 114.5}, "4"));
    EXPECT_TRUE(manager->isLocationInCity({31.0, 114.0}, "4"));
    EXPECT_FALSE(manager->isLocationInCity({31.5, 121.5}, "4"));
    EXPECT_FALSE(manager->isLocationInCity({30.5, 114.5}, "9"));
}

TEST(AIFCityListManager, WithoutAListEveryLookUpAnswersNothing)
{
    // A Library copy that is no list hides the shipped one.
    ASSERT_TRUE(fd::Files::writeAtomically(QDir(fd::Files::libraryDir()).filePath("CityList.plist"), "garbage"));
    auto manager = std::make_shared<AIFCityListManager>();
    EXPECT_FALSE(manager->cityData().isValid());
    EXPECT_TRUE(manager->cities().isEmpty());
    EXPECT_TRUE(manager->cityInfoWithCityName("上海").isEmpty());
    EXPECT_TRUE(manager->cityWithLocation({31.2, 121.5}).isEmpty());
    EXPECT_FALSE(manager->isLocationInCity({31.2, 121.5}, "1"));
}

TEST(AIFCityListManager, NeverSends)
{
    useSmallCityList();
    auto manager = std::make_shared<AIFCityListManager>();
    // The parameters are always just maptype=google. loadData returns 0 and records
    // IncorrectParams without starting a request, and the list already read stays.
    EXPECT_EQ(manager->paramsForApi(manager.get()), (QVariantMap{{"maptype", "google"}}));
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeIncorrectParams);
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(manager->cities().size(), 4);

    // Callback data passes only when it is a map whose "city" list has at least one element.
    EXPECT_TRUE(manager->isCorrectWithCallBackData(manager.get(), QVariantMap{{"city", QVariantList{1}}}));
    EXPECT_FALSE(manager->isCorrectWithCallBackData(manager.get(), QVariantMap{{"city", QVariantList{}}}));
    EXPECT_FALSE(manager->isCorrectWithCallBackData(manager.get(), QVariant()));
}

TEST(AIFCityListManager, StoredCurrentCityRoundTrips)
{
    auto manager = std::make_shared<AIFCityListManager>();
    const QString path = QDir(fd::Files::libraryDir()).filePath("CurrentCity.plist");
    // Loading with no file present creates an empty file and returns an empty map.
    EXPECT_TRUE(manager->loadCurrentCityDataFromPlist().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path)); // created empty

    // Without a cityId nothing is written, so the file keeps its zero size.
    manager->saveCityToPlistWithData({{"cityName", "武汉"}}); // no id: nothing written
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // Only cityId and cityName are stored, and other keys are dropped.
    manager->saveCityToPlistWithData({{"cityId", "420100"}, {"cityName", "武汉"}, {"other", 1}});
    EXPECT_EQ(manager->loadCurrentCityDataFromPlist(), (QVariantMap{{"cityId", "420100"}, {"cityName", "武汉"}}));

    // A null name is left out, and the id alone is stored.
    manager->saveCityToPlistWithData({{"cityId", "9"}, {"cityName", QString()}}); // a city the list does not name
    EXPECT_EQ(manager->loadCurrentCityDataFromPlist(), (QVariantMap{{"cityId", "9"}}));
}

TEST(AIFCityListManager, ServerListIsSortedByPinyinAndSaved)
{
    tarn::test::FakeService service;
    // The manager takes its base URL from this setting, so requests reach the fake service.
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
    useSmallCityList();
    const QVariantList served{entry("20", "武汉", "wuhan"), entry("21", "北京", "beijing"),
                              entry("22", "上海", "shanghai"), entry("23", "保定", "baoding")};
    service.on("city/list.do", tarn::test::Reply::json(QVariantMap{{"status", "QZ00000"}, {"city", served}}));

    auto manager = std::make_shared<LoadingCityList>();
    ASSERT_EQ(manager->cities().size(), 4);
    // A non-zero result means the request was sent. Completion is awaited by polling isLoading.
    ASSERT_NE(manager->loadData(), 0);
    TARN_WAIT_UNTIL(!manager->isLoading());
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeSuccess);
    EXPECT_EQ(service.last("city/list.do").json, QVariant(QVariantMap{{"maptype", "google"}}));

    // Sorting by pinyin gives baoding (23), beijing (21), shanghai (22), wuhan (20).
    const QStringList sorted{"23", "21", "22", "20"};
    EXPECT_EQ(ids(manager->cities()), sorted);
    // The server list replaces the list in memory, so 上海 now resolves to 22 instead of the
    // fixture's 3.
    EXPECT_EQ(manager->cityInfoWithCityName("上海").value("id").toString(), QString("22"));
    // Saved over the Library copy: the next list reads the server's order.
    EXPECT_EQ(ids(std::make_shared<AIFCityListManager>()->cities()), sorted);

    // An answer without cities is refused and changes nothing.
    service.on("city/list.do", tarn::test::Reply::json(QVariantMap{{"city", QVariantList{}}}));
    // An empty "city" list fails the callback check with IncorrectCallBackData, leaving both the
    // held list and the saved file as they were.
    ASSERT_NE(manager->loadData(), 0);
    TARN_WAIT_UNTIL(!manager->isLoading());
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeIncorrectCallBackData);
    EXPECT_EQ(ids(manager->cities()), sorted);
    EXPECT_EQ(ids(std::make_shared<AIFCityListManager>()->cities()), sorted);
}
