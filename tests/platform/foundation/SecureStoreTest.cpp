#include "platform/foundation/SecureStore.h"

#include "platform/foundation/CookieStore.h"
#include "platform/foundation/UserDefaults.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QSettings>
#include <gtest/gtest.h>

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

} // namespace

TEST(SecureStore, MemoryBackendSavesReadsAndRemoves)
{
    SecureStore::useMemoryBackend();
    SecureStore &s = SecureStore::instance();
    EXPECT_FALSE(s.read("com.tarnApps", "login_password").has_value());
    EXPECT_TRUE(s.save("com.tarnApps", "login_password", "s3cret-一"));
    EXPECT_TRUE(s.save("com.tarnApps", "other", "x"));
    EXPECT_EQ(s.read("com.tarnApps", "login_password").value_or(""), "s3cret-一");
    EXPECT_TRUE(s.save("com.tarnApps", "login_password", "changed"));
    EXPECT_EQ(s.read("com.tarnApps", "login_password").value_or(""), "changed");
    EXPECT_FALSE(s.read("other.service", "login_password").has_value());
    EXPECT_TRUE(s.remove("com.tarnApps", "login_password"));
    EXPECT_FALSE(s.read("com.tarnApps", "login_password").has_value());
    EXPECT_EQ(s.read("com.tarnApps", "other").value_or(""), "x");
    EXPECT_TRUE(s.remove("com.tarnApps", "never-stored"));
}

TEST(SecureStore, KeyringNeverLeavesTheSecretInAFileAndNeverStalls)
{
    const QString secret = "p4ss-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    SecureStore &s = SecureStore::instance();
    // Other stores of the program are busy too; none of them may pick the secret up.
    fd::UserDefaults::standard().setValue("login_account", "13800000000");
    fd::CookieStore::instance()->deleteAll();

    QElapsedTimer clock;
    clock.start();
    const bool saved = s.save("tarn.test", "account", secret);
    const auto back = s.read("tarn.test", "account");
    EXPECT_LT(clock.elapsed(), 6000); // each step is bounded by the keyring time limit
    if (saved) {
        // A desktop keyring is reachable here: it must hand the secret back.
        EXPECT_EQ(back.value_or(""), secret);
        EXPECT_TRUE(s.remove("tarn.test", "account"));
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

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SecureStore::instance().save("tarn.test", "account", "secret"));
    EXPECT_FALSE(SecureStore::instance().read("tarn.test", "account").has_value());
    EXPECT_LT(clock.elapsed(), 3000);
}
