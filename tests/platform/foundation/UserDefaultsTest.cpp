#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using fd::UserDefaults;

TEST(UserDefaults, StandardStoreLivesInOneFileUnderHome)
{
    UserDefaults &d = UserDefaults::standard();
    d.setValue("RTUUID", "ABC");
    EXPECT_EQ(d.filePath(), QDir(qEnvironmentVariable("TARN_HOME")).filePath("UserDefaults.json"));
    EXPECT_TRUE(QFile::exists(d.filePath()));
}

TEST(UserDefaults, EveryKindOfValueSurvivesARestart)
{
    UserDefaults &d = UserDefaults::standard();
    const QVariantMap city{{"province", QVariantMap{{"name", "浙江"}, {"directCity", false}}},
                           {"city", QVariantMap{{"name", "杭州"}, {"location", QVariantMap{{"lat", 30.27}, {"lng", 120.15}}}}}};
    d.setValue("login_account", "13800000000");
    d.setValue("count", 42);
    d.setValue("big", qint64(1) << 40);
    d.setValue("scale", 0.0005);
    d.setValue("flag", true);
    d.setValue("search_history_key", QVariantList{"W1", "W2"});
    d.setValue("TNAddressLocateCellAddress", city);
    d.setValue("gone", "x");
    d.remove("gone");

    // A second store on the same file reads what the next process would.
    UserDefaults next(d.filePath());
    EXPECT_EQ(next.string("login_account"), "13800000000");
    EXPECT_EQ(next.integer("count"), 42);
    EXPECT_EQ(next.string("count"), "42");
    EXPECT_EQ(next.integer("big"), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(next.number("scale"), 0.0005);
    EXPECT_TRUE(next.boolean("flag"));
    EXPECT_EQ(next.list("search_history_key"), (QVariantList{"W1", "W2"}));
    EXPECT_EQ(next.map("TNAddressLocateCellAddress").value("city").toMap().value("name").toString(), "杭州");
    EXPECT_DOUBLE_EQ(next.map("TNAddressLocateCellAddress")["city"].toMap()["location"].toMap()["lng"].toDouble(),
                     120.15);
    EXPECT_FALSE(next.contains("gone"));
    EXPECT_EQ(next.dictionaryRepresentation().size(), d.dictionaryRepresentation().size());
}

TEST(UserDefaults, MissingKeysAndWrongKindsGiveEmptyValues)
{
    UserDefaults &d = UserDefaults::standard();
    d.setValue("text", "abc");
    EXPECT_FALSE(d.value("none").isValid());
    EXPECT_EQ(d.string("none"), "");
    EXPECT_EQ(d.integer("none"), 0);
    EXPECT_FALSE(d.boolean("none"));
    EXPECT_TRUE(d.list("text").isEmpty());
    EXPECT_TRUE(d.map("text").isEmpty());
    d.setValue("text", QVariant()); // a null value removes the key
    EXPECT_FALSE(d.contains("text"));
}

TEST(UserDefaults, UnreadableFileStartsEmptyAndIsReplacedWhole)
{
    const QString path = QDir(fd::Files::homeDir()).filePath("broken.json");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{not json");
    }
    UserDefaults d(path);
    EXPECT_TRUE(d.dictionaryRepresentation().isEmpty());
    d.setValue("k", "v");
    EXPECT_TRUE(d.synchronize());
    UserDefaults again(path);
    EXPECT_EQ(again.string("k"), "v");
    // The atomic write leaves no temporary files behind.
    EXPECT_EQ(QDir(fd::Files::homeDir()).entryList({"broken.json*"}, QDir::Files), QStringList{"broken.json"});
}
