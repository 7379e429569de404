#include "platform/foundation/SecureStore.h"

#include "platform/foundation/CookieStore.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QSettings>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using fd::SecureStore;

namespace {

// Every file under the home folder (and Qt's settings file) that holds the text.
QStringList filesHolding(const QString &text)
{
    QStringList hits;
    QStringList paths;
    QDirIterator it(qEnvironmentVariable("TARN_HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths << QSettings().fileName();
    for (const QString &path : paths) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && (f.readAll().contains(text.toUtf8())))
            hits << path;
    }
    return hits;
}


// Helpers that wait, in the test, for the store's asynchronous answers.
// The ceiling only ends a hung test.
constexpr int kCeilingMs = 30000;

std::optional<QString> readNow(const QString &service, const QString &account, int ceilingMs = kCeilingMs)
{
    bool answered = false;
    std::optional<QString> value;
    SecureStore::instance().read(service, account, nullptr, [&](std::optional<QString> v) {
        value = std::move(v);
        answered = true;
    });
    EXPECT_FALSE(answered) << "answered inside the call";
    EXPECT_TRUE(tarn::test::waitUntil([&] { return answered; }, ceilingMs));
    return value;
}

bool writeNow(const std::function<void(SecureStore::WriteDone)> &op, int ceilingMs = kCeilingMs)
{
    bool answered = false;
    bool ok = false;
    op([&](bool v) {
        ok = v;
        answered = true;
    });
    EXPECT_FALSE(answered) << "answered inside the call";
    EXPECT_TRUE(tarn::test::waitUntil([&] { return answered; }, ceilingMs));
    return ok;
}

bool saveNow(const QString &service, const QString &account, const QString &secret, int ceilingMs = kCeilingMs)
{
    return writeNow([&](SecureStore::WriteDone done) {
        SecureStore::instance().save(service, account, secret, nullptr, std::move(done));
    }, ceilingMs);
}

bool removeNow(const QString &service, const QString &account)
{
    return writeNow([&](SecureStore::WriteDone done) {
        SecureStore::instance().remove(service, account, nullptr, std::move(done));
    });
}

// A keyring that keeps every answer back until told, or forever.
class HeldKeyring : public SecureStore::Backend
{
public:
    void read(const QString &, const QString &, SecureStore::ReadDone done) override { reads << done; }
    void save(const QString &, const QString &, const QString &, SecureStore::WriteDone done) override
    {
        writes << done;
    }
    void remove(const QString &, const QString &, SecureStore::WriteDone done) override { writes << done; }
    QList<SecureStore::ReadDone> reads;
    QList<SecureStore::WriteDone> writes;
};

} // namespace

TEST(SecureStore, MemoryBackendSavesReadsAndRemoves)
{
    SecureStore::useMemoryBackend();
    EXPECT_TRUE(SecureStore::usesMemoryBackend());
    EXPECT_FALSE(readNow("com.tarnApps", "login_password").has_value());
    EXPECT_TRUE(saveNow("com.tarnApps", "login_password", "s3cret-一"));
    EXPECT_TRUE(saveNow("com.tarnApps", "other", "x"));
    EXPECT_EQ(readNow("com.tarnApps", "login_password").value_or(""), "s3cret-一");
    EXPECT_TRUE(saveNow("com.tarnApps", "login_password", "changed"));
    EXPECT_EQ(readNow("com.tarnApps", "login_password").value_or(""), "changed");
    EXPECT_FALSE(readNow("other.service", "login_password").has_value());
    EXPECT_TRUE(removeNow("com.tarnApps", "login_password"));
    EXPECT_FALSE(readNow("com.tarnApps", "login_password").has_value());
    EXPECT_EQ(readNow("com.tarnApps", "other").value_or(""), "x");
    EXPECT_TRUE(removeNow("com.tarnApps", "never-stored"));
}

TEST(SecureStore, KeyringNeverLeavesTheSecretInAFileAndNeverStalls)
{
    const QString secret = "p4ss-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    // Other stores of the program are busy too; none of them may pick the secret up.
    fd::UserDefaults::standard().setValue("login_account", "13800000000");
    fd::CookieStore::instance()->deleteAll();

    // Each step is answered, by the keyring or by its time limit.
    const bool saved = saveNow("tarn.test", "account", secret);
    const auto back = readNow("tarn.test", "account");
    if (saved) {
        // A desktop keyring is reachable here: it must hand the secret back.
        EXPECT_EQ(back.value_or(""), secret);
        EXPECT_TRUE(removeNow("tarn.test", "account"));
    } else {
        // No keyring: saving failed cleanly and reading finds nothing.
        EXPECT_FALSE(back.has_value());
    }
    EXPECT_TRUE(filesHolding(secret).isEmpty()) << filesHolding(secret).join(", ").toStdString();
}

TEST(SecureStore, KeyringThatNeverAnswersIsCutOffByTheTimeLimit)
{
    // A session bus that takes connections and never says a word.
    QTemporaryDir dir;
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(dir.filePath("bus")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dir.filePath("bus")).toUtf8());
    SecureStore::setTimeoutMs(300);
    // Ten times the limit, and well below the bus client's own time-out (25 s): only the limit can answer.
    const int ceilingMs = 10000;
    EXPECT_FALSE(saveNow("tarn.test", "account", "secret", ceilingMs));
    EXPECT_FALSE(readNow("tarn.test", "account", ceilingMs).has_value());
    SecureStore::setTimeoutMs(2000); // the program's own
}

TEST(SecureStore, NoSessionBusFailsAtOnceWithoutBlockingTheCaller)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarn-no-bus");
    // A time limit far beyond the wait below: the answer that comes is the failure, not the limit.
    SecureStore::setTimeoutMs(120000);
    bool answered = false;
    std::optional<QString> value = QString("unset");
    SecureStore::instance().read("tarn.test", "account", nullptr, [&](std::optional<QString> v) {
        value = v;
        answered = true;
    });
    EXPECT_FALSE(answered); // the call itself returned before the answer
    const bool failed = tarn::test::waitUntil([&] { return answered; }, 60000);
    SecureStore::setTimeoutMs(2000); // the program's own
    ASSERT_TRUE(failed);
    EXPECT_FALSE(value.has_value());
}

TEST(SecureStore, LateAnswerComesOnceAndNotForAContextThatIsGone)
{
    auto *held = new HeldKeyring;
    SecureStore::setBackend(std::unique_ptr<SecureStore::Backend>(held));
    SecureStore::setTimeoutMs(5000);

    int kept = 0;
    int dropped = 0;
    QObject keeper;
    auto *leaver = new QObject;
    SecureStore::instance().read("s", "a", &keeper, [&](std::optional<QString> v) {
        ++kept;
        EXPECT_EQ(v.value_or(""), "late");
    });
    SecureStore::instance().read("s", "a", leaver, [&](std::optional<QString>) { ++dropped; });
    ASSERT_EQ(held->reads.size(), 2);
    tarn::test::settle();
    EXPECT_EQ(kept, 0); // nothing until the keyring answers
    delete leaver;
    held->reads[0]("late");
    held->reads[1]("late");
    held->reads[0]("again"); // a second answer of the same request is ignored
    tarn::test::settle();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(SecureStore, AnswerAfterTheTimeLimitIsIgnored)
{
    auto *held = new HeldKeyring;
    SecureStore::setBackend(std::unique_ptr<SecureStore::Backend>(held));
    SecureStore::setTimeoutMs(100);
    QList<bool> answers;
    SecureStore::instance().save("s", "a", "x", nullptr, [&](bool ok) { answers << ok; });
    ASSERT_TRUE(tarn::test::waitUntil([&] { return !answers.isEmpty(); }, 30000));
    held->writes[0](true);
    tarn::test::settle();
    EXPECT_EQ(answers, QList<bool>{false});
}
