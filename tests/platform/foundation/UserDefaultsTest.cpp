#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/MainQueue.h"
#include "support/FileWrites.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

namespace {

// Runs `work` as the program runs its work, in a turn of a running event loop, and lets the loop run on until what
// that turn queued has run.
void inATurnOfTheEventLoop(const std::function<void()> &work)
{
    QEventLoop loop;
    QObject context;
    fd::MainQueue::async(&context, [&] {
        work();
        fd::MainQueue::async(&context, [&] { loop.quit(); });
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // only ends a loop that hangs
    loop.exec();
}

} // namespace

// A first start sets several values in a row (the device's identifier, its address and their digest, the push
// token): the file is written once, after that turn of the event loop, and holds them all. A change in a later
// turn is a write of its own; synchronize() writes at once and leaves the queued write nothing to do; a store that
// goes with a change unwritten writes it.
TEST(UserDefaults, ValuesSetInOneTurnOfTheEventLoopAreWrittenOnceAfterIt)
{
    const QString path = QDir(fd::Files::homeDir()).filePath("first-start.json");
    auto defaults = std::make_unique<UserDefaults>(path);
    tarn::test::FileWrites writes(path);
    ASSERT_TRUE(writes.isValid());
    const QVariantMap firstStart{{"RTUUID", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                                 {"macAddress", "00:11:22:AA:BB:CC"},
                                 {"MACAddressMD5", "5d41402abc4b2a76b9719d911017c592"},
                                 {"TKPushDeviceToken", QString(64, QLatin1Char('a'))}};
    bool unwrittenDuringTheTurn = false;
    inATurnOfTheEventLoop([&] {
        for (auto it = firstStart.constBegin(); it != firstStart.constEnd(); ++it)
            defaults->setValue(it.key(), it.value());
        unwrittenDuringTheTurn = writes.count() == 0;
    });
    EXPECT_TRUE(unwrittenDuringTheTurn);
    EXPECT_EQ(writes.count(), 1) << "one write for the values set in a row";
    EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(), firstStart);

    inATurnOfTheEventLoop([&] {
        defaults->setValue("login_account", "13800138000");
        defaults->remove("macAddress");
    });
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(UserDefaults(path).string("login_account"), "13800138000");
    EXPECT_FALSE(UserDefaults(path).contains("macAddress"));

    inATurnOfTheEventLoop([&] {
        defaults->setValue("search_history_key", QVariantList{"W1"});
        EXPECT_TRUE(defaults->synchronize());
        EXPECT_EQ(writes.count(), 3) << "synchronize() writes at once";
    });
    EXPECT_EQ(writes.count(), 3) << "written again by the queued write";

    inATurnOfTheEventLoop([&] {
        defaults->setValue("gone_with_the_store", 1);
        defaults.reset();
        EXPECT_EQ(writes.count(), 4) << "the store went without writing what was set";
    });
    EXPECT_EQ(UserDefaults(path).integer("gone_with_the_store"), 1);
    EXPECT_EQ(writes.count(), 4);
}
