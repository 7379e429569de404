// Reachability, settings, pasteboard, URL opener and device information.
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Reachability.h"

#include <QNetworkInformation>
#include "support/TestSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UrlOpener.h"

#include <QSignalSpy>
#include <algorithm>
#include <QRegularExpression>
#include <QFile>
#include <gtest/gtest.h>

using fd::Reachability;

// Reachability is one shared object, so the status set here stays for later tests in the process;
// the test drives it by hand and checks the status, isReachable() and the statusChanged count
// together.
TEST(Reachability, NotKnownCountsAsReachableAndTestsCanSetTheState)
{
    Reachability &r = Reachability::instance();
    EXPECT_EQ(&r, &Reachability::instance());
    // Without a backend the status starts at NotKnown, which is what the cases below count from.
    EXPECT_FALSE(r.hasBackend()); // tests do not follow the machine's network
    EXPECT_EQ(r.status(), Reachability::Status::NotKnown);
    QSignalSpy spy(&r, &Reachability::statusChanged);

    // NotKnown counts as reachable, so only NotReachable answers false; each case differs from the
    // one before it (starting from NotKnown), so each of the four sets emits statusChanged once.
    struct Case { Reachability::Status status; bool reachable; };
    const Case cases[] = {{Reachability::Status::NotReachable, false},
                          {Reachability::Status::Reachable, true},
                          {Reachability::Status::NotKnown, true},
                          {Reachability::Status::NotReachable, false}};
    for (const Case &c : cases) {
        r.setStatusForTesting(c.status);
        EXPECT_EQ(r.status(), c.status);
        EXPECT_EQ(r.isReachable(), c.reachable);
    }
    EXPECT_EQ(spy.count(), 4);
    // Setting the status it already has emits nothing, so the count stays at four.
    r.setStatusForTesting(Reachability::Status::NotReachable); // no change, no signal
    EXPECT_EQ(spy.count(), 4);
    // The signal's first argument is the new status, here the last one set.
    EXPECT_EQ(spy.last().at(0).value<Reachability::Status>(), Reachability::Status::NotReachable);
}

// Asking for the system monitor does not load it at once: the status stays NotKnown and there is
// no backend until settle() has run.
TEST(Reachability, SystemStateIsNotKnownUntilTheMonitorsFirstReport)
{
    Reachability::useSystemMonitor(true);
    Reachability &r = Reachability::instance();
    // Whatever the machine's network is, nothing is known during the first use; the system's monitor is loaded
    // later (after the window's first frame; no window is coming here).
    EXPECT_EQ(r.status(), Reachability::Status::NotKnown);
    EXPECT_TRUE(r.isReachable());
    EXPECT_FALSE(r.hasBackend());
    QSignalSpy spy(&r, &Reachability::statusChanged);
    tarn::test::settle();
    // A machine with no network information backend gives nothing to compare with, so the rest is
    // skipped.
    if (!r.hasBackend())
        GTEST_SKIP() << "no network information backend on this machine";
    const auto system = QNetworkInformation::instance()->reachability();
    // The system's answer maps onto three statuses: Unknown to NotKnown, Disconnected to
    // NotReachable, and every other value (Local, Site, Online) to Reachable.
    const Reachability::Status expected = system == QNetworkInformation::Reachability::Unknown
                                              ? Reachability::Status::NotKnown
                                              : system == QNetworkInformation::Reachability::Disconnected
                                                    ? Reachability::Status::NotReachable
                                                    : Reachability::Status::Reachable;
    EXPECT_EQ(r.status(), expected);
    // The status began at NotKnown, so a signal comes only when the first report differs from it,
    // and one report gives one signal.
    EXPECT_EQ(spy.count(), expected == Reachability::Status::NotKnown ? 0 : 1);
}

// A setting is read once; a change made behind its back shows only after reread(), while set() and unset() change
// the environment and the setting together.
TEST(Settings, ReadOnceUntilSetOrReread)
{
    // reread() drops what was read, so the next value() takes the variable as the environment
    // holds it now.
    qputenv("TARN_TEST_SETTING", "first");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "first");
    // Changed with qputenv alone, the value read before still answers until the next reread().
    qputenv("TARN_TEST_SETTING", "behind its back");
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "first");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "behind its back");

    // set() writes both the environment and the value read, and intValue() parses "12" to 12.
    fd::Settings::set("TARN_TEST_SETTING", "12");
    EXPECT_EQ(fd::Settings::intValue("TARN_TEST_SETTING", 7), 12);
    EXPECT_EQ(qgetenv("TARN_TEST_SETTING"), "12");
    // After unset() the variable is gone, so intValue() falls back to the default passed in, 7.
    fd::Settings::unset("TARN_TEST_SETTING");
    EXPECT_EQ(fd::Settings::intValue("TARN_TEST_SETTING", 7), 7);
    EXPECT_FALSE(qEnvironmentVariableIsSet("TARN_TEST_SETTING"));

    // Both survive a reread: they are in the environment itself.
    fd::Settings::set("TARN_TEST_SETTING", "kept");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "kept");
}

TEST(Settings, EnvironmentOverridesBuiltInDefaults)
{
    // As the environment stands when a setting is first read.
    qunsetenv("TARN_TEST_SETTING");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "built-in");
    // An empty variable counts as not set: the built-in default answers.
    qputenv("TARN_TEST_SETTING", "");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "built-in");
    qputenv("TARN_TEST_SETTING", "http://127.0.0.1:9");
    fd::Settings::reread();
    EXPECT_EQ(fd::Settings::value("TARN_TEST_SETTING", "built-in"), "http://127.0.0.1:9");

    // With the variable unset and no default passed, value() answers the default from the table of
    // known settings.
    fd::Settings::unset("TARN_WECHAT_APP_ID");
    EXPECT_EQ(fd::Settings::value("TARN_WECHAT_APP_ID"), "wx5f0c2e9a1d7b3846"); // from the table
    QStringList listed;
    for (const auto &k : fd::Settings::known())
        listed << k.name;
    for (const char *name : {"TARN_API_BASE_URL", "TARN_HOME", "TARN_LOCATION"})
        EXPECT_TRUE(listed.contains(name)) << name;
}

TEST(Settings, TableDefaultsServeTheTypedFormsToo)
{
    // Both are unset first so that the table's defaults, 40000 and true, are what the typed reads
    // see.
    fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS");
    fd::Settings::unset("TARN_WECHAT_INSTALLED");
    EXPECT_EQ(fd::Settings::intValue("TARN_REQUEST_TIMEOUT_MS"), 40000);
    EXPECT_TRUE(fd::Settings::boolValue("TARN_WECHAT_INSTALLED"));
    // Text that is no integer gives the table's default back, not zero.
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "soon");
    EXPECT_EQ(fd::Settings::intValue("TARN_REQUEST_TIMEOUT_MS"), 40000);
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "250");
    EXPECT_EQ(fd::Settings::intValue("TARN_REQUEST_TIMEOUT_MS"), 250);
    fd::Settings::set("TARN_WECHAT_INSTALLED", "off");
    EXPECT_FALSE(fd::Settings::boolValue("TARN_WECHAT_INSTALLED"));
    EXPECT_EQ(fd::Settings::builtInDefault("TARN_API_BASE_URL"), "http://127.0.0.1:8686");
    // A name the table does not hold has an empty built-in default.
    EXPECT_EQ(fd::Settings::builtInDefault("TARN_NOT_A_SETTING"), "");
    // Unset again so later tests see the table's defaults.
    fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS");
    fd::Settings::unset("TARN_WECHAT_INSTALLED");
}

// The README's table of settings says what the one table in the code says.
TEST(Settings, ReadmeListsEverySettingWithItsBuiltInValue)
{
    // The README sits one folder above the test sources, found through the source folder the build
    // passes in.
    QFile readme(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << qPrintable(readme.fileName());
    const QString text = QString::fromUtf8(readme.readAll());
    // The section runs from "## Settings" to the next "\n## " heading, or to the end of the text
    // when there is none.
    const qsizetype start = text.indexOf(QStringLiteral("## Settings"));
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    const QStringList rows = text.mid(start, end < 0 ? -1 : end - start).split(u'\n');
    QStringList known;
    for (const auto &k : fd::Settings::known()) {
        known << k.name;
        const QString name = QStringLiteral("`%1`").arg(k.name);
        // A row is a table line (it starts with '|') that holds the setting's name in backquotes.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const QString &r) { return r.startsWith(u'|') && r.contains(name); });
        ASSERT_NE(row, rows.end()) << k.name << " is missing from the README";
        // Only settings whose default is not empty have their value checked against the row.
        if (*k.defaultValue) {
            // A row may list two settings ("`A`, `B` | ... | `a`, `b`"): the value stands at the name's place.
            const QStringList cells = row->split(u'|');
            ASSERT_GE(cells.size(), 4) << k.name;
            const QStringList names = cells.at(1).split(u',');
            const QStringList values = cells.at(3).split(u',');
            const qsizetype at = std::find_if(names.begin(), names.end(),
                                              [&](const QString &n) { return n.contains(name); }) - names.begin();
            // A name not found among the names gives `at` equal to their count, and a row with
            // fewer values than names fails here too.
            ASSERT_LT(at, values.size()) << k.name;
            EXPECT_TRUE(values.at(at).contains(QStringLiteral("`%1`").arg(k.defaultValue))) << k.name;
        }
    }
    // The other direction: each TARN_ name in the first column of any table row must be in the
    // code's table.
    static const QRegularExpression listed(QStringLiteral("`(TARN_[A-Z_]+)`"));
    for (const QString &row : rows) {
        if (!row.startsWith(u'|'))
            continue;
        const QString names = row.section(u'|', 1, 1);
        for (auto it = listed.globalMatch(names); it.hasNext();) {
            const QString name = it.next().captured(1);
            EXPECT_TRUE(known.contains(name)) << qPrintable(name) << " is in the README but not in the table";
        }
    }
}

// As the cases show, bool takes true/yes/on and false/off/no in any letter case, and 1 and 0; int
// and double take numbers with blanks around them; anything unparsable (including "" and, for int,
// "0.25") gives the default passed in.
TEST(Settings, TypedValuesFallBackOnUnparsableText)
{
    // Defaults used: bool true / false, int 7, double 1.5.
    struct Case { const char *text; bool withTrue; bool withFalse; int i; double d; };
    const Case cases[] = {
        {"true", true, true, 7, 1.5},    {"YES", true, true, 7, 1.5},   {"on", true, true, 7, 1.5},
        {"1", true, true, 1, 1.0},       {"0", false, false, 0, 0.0},   {"off", false, false, 7, 1.5},
        {"No", false, false, 7, 1.5},    {"maybe", true, false, 7, 1.5}, {" 42 ", true, false, 42, 42.0},
        {"0.25", true, false, 7, 0.25},  {"", true, false, 7, 1.5},
    };
    for (const Case &c : cases) {
        fd::Settings::set("TARN_TEST_TYPED", c.text);
        EXPECT_EQ(fd::Settings::boolValue("TARN_TEST_TYPED", true), c.withTrue) << c.text;
        EXPECT_EQ(fd::Settings::boolValue("TARN_TEST_TYPED", false), c.withFalse) << c.text;
        EXPECT_EQ(fd::Settings::intValue("TARN_TEST_TYPED", 7), c.i) << c.text;
        EXPECT_DOUBLE_EQ(fd::Settings::doubleValue("TARN_TEST_TYPED", 1.5), c.d) << c.text;
    }
}

// general() is one shared board for text; named() answers the same board for the same name, and
// data under a key on one named board is neither on another nor in the general text.
TEST(Pasteboard, GeneralHoldsTextNamedOnesKeepTheirOwnData)
{
    fd::Pasteboard &general = fd::Pasteboard::general();
    general.setText("https://example.test/download");
    EXPECT_EQ(general.text(), "https://example.test/download");
    // Text that is not ASCII comes back as it was set.
    general.setText("第二");
    EXPECT_EQ(general.text(), "第二");

    fd::Pasteboard &a = fd::Pasteboard::named("com.tarnApps");
    EXPECT_EQ(&a, &fd::Pasteboard::named("com.tarnApps"));
    a.setData("tarnAppsContent", "abc");
    EXPECT_EQ(a.data("tarnAppsContent"), "abc");
    EXPECT_TRUE(fd::Pasteboard::named("other").data("tarnAppsContent").isEmpty());
    EXPECT_EQ(general.text(), "第二");
}

TEST(UrlOpener, RecordsWebAndTelephoneAddresses)
{
    fd::UrlOpener &opener = fd::UrlOpener::instance();
    // Recording keeps each accepted address in a list rather than opening it; the opener is
    // shared, so recording stays on after this test.
    opener.recordInsteadOfOpening(true);
    struct Case { const char *address; bool ok; };
    const Case cases[] = {{"tel://4008001234", true}, {"tel://", true},      {"TEL://110", true},
                          {"http://www.example.test", true}, {"https://example.test/a?b=1", true},
                          {"ftp://example.test", false}, {"TarnAlipay://safepay", false}, {"http://", false},
                          {"", false}};
    QStringList expected;
    for (const Case &c : cases) {
        EXPECT_EQ(opener.canOpen(QString(c.address)), c.ok) << c.address;
        EXPECT_EQ(opener.open(QString(c.address)), c.ok) << c.address;
        // Only accepted addresses are recorded, in the order opened.
        if (c.ok)
            expected << c.address;
    }
    // The number of a "tel://" address is kept exactly, digits and all.
    EXPECT_EQ(opener.openedAddresses(), expected);
    // The QUrl form follows the same rules: mailto is refused, so the last recorded URL stays the
    // https one.
    EXPECT_TRUE(opener.open(QUrl("https://example.test/about")));
    EXPECT_FALSE(opener.open(QUrl("mailto:a@example.test")));
    EXPECT_EQ(opener.openedUrls().last(), QUrl("https://example.test/about"));
    opener.clearOpenedUrls();
    EXPECT_TRUE(opener.openedUrls().isEmpty());
}

TEST(DeviceInfo, ValuesComeFromTheSystemAndCanBeReplaced)
{
    // Before anything is replaced, each value comes from the system: not empty, a positive scale,
    // and the app name "tarn".
    EXPECT_FALSE(fd::DeviceInfo::model().isEmpty());
    EXPECT_FALSE(fd::DeviceInfo::systemName().isEmpty());
    EXPECT_FALSE(fd::DeviceInfo::machineIdentifier().isEmpty());
    EXPECT_GT(fd::DeviceInfo::screenScale(), 0.0);
    EXPECT_FALSE(fd::DeviceInfo::preferredLanguages().isEmpty());
    EXPECT_EQ(fd::DeviceInfo::appName(), "tarn");

    fd::DeviceInfo::setModel("iPhone");
    fd::DeviceInfo::setSystemName("iPhone OS");
    fd::DeviceInfo::setSystemVersion("9.3.2");
    fd::DeviceInfo::setScreenScale(2.0);
    fd::DeviceInfo::setPreferredLanguages({"zh-Hans-CN"});
    fd::DeviceInfo::setBuildNumber("27");
    fd::DeviceInfo::setShortVersion("2.1");
    fd::DeviceInfo::setMachineIdentifier("x86_64");
    EXPECT_EQ(fd::DeviceInfo::model(), "iPhone");
    EXPECT_EQ(fd::DeviceInfo::systemName(), "iPhone OS");
    EXPECT_EQ(fd::DeviceInfo::systemVersion(), "9.3.2");
    EXPECT_DOUBLE_EQ(fd::DeviceInfo::screenScale(), 2.0);
    EXPECT_EQ(fd::DeviceInfo::preferredLanguages(), QStringList{"zh-Hans-CN"});
    EXPECT_EQ(fd::DeviceInfo::buildNumber(), "27");
    EXPECT_EQ(fd::DeviceInfo::shortVersion(), "2.1");
    EXPECT_EQ(fd::DeviceInfo::machineIdentifier(), "x86_64");
    // resetForTesting() drops every replaced value, so the model is the system's again and no
    // longer the one set above.
    fd::DeviceInfo::resetForTesting();
    EXPECT_NE(fd::DeviceInfo::model(), "iPhone");
}

TEST(DeviceInfo, StableInterfaceGivesSixAddressBytesOrNothing)
{
    // Index 0 means no stable interface, and then the name is empty; any other index has a name
    // and a six-byte address, and the same index at the next read.
    const unsigned index = fd::DeviceInfo::interfaceIndex();
    if (index != 0) {
        EXPECT_FALSE(fd::DeviceInfo::interfaceName().isEmpty());
        EXPECT_EQ(fd::DeviceInfo::linkLayerAddress(index).size(), 6);
        EXPECT_EQ(fd::DeviceInfo::interfaceIndex(), index); // stable between reads
    } else {
        EXPECT_TRUE(fd::DeviceInfo::interfaceName().isEmpty());
    }
    // Index 0 never gives an address, whatever the machine has.
    EXPECT_TRUE(fd::DeviceInfo::linkLayerAddress(0).isEmpty());

    // The replaced interface answers its address only for its own index, 4; index 5 gives nothing.
    fd::DeviceInfo::setInterfaceForTesting("en0", 4, QByteArray::fromHex("a1b2c3d4e5f6"));
    EXPECT_EQ(fd::DeviceInfo::interfaceName(), "en0");
    EXPECT_EQ(fd::DeviceInfo::interfaceIndex(), 4u);
    EXPECT_EQ(fd::DeviceInfo::linkLayerAddress(4).toHex(), "a1b2c3d4e5f6");
    EXPECT_TRUE(fd::DeviceInfo::linkLayerAddress(5).isEmpty());

    // An empty name and index 0 stand for no interface, so the address once given for 4 is gone
    // too.
    fd::DeviceInfo::setInterfaceForTesting("", 0, {}); // a machine without such an interface
    EXPECT_EQ(fd::DeviceInfo::interfaceIndex(), 0u);
    EXPECT_TRUE(fd::DeviceInfo::linkLayerAddress(4).isEmpty());
}

// As the cases show, preferredInterface() answers the place of the chosen candidate or -1: a
// hardware interface first, even with a made-up address; without one, a maker's address over a
// made-up one; then the name that sorts first; an empty address, or one of six zero bytes, is
// never chosen.
TEST(DeviceInfo, StableInterfaceIsTheHardwareOneNotABridge)
{
    using C = fd::DeviceInfo::InterfaceCandidate;
    const QByteArray bridge = QByteArray::fromHex("0242ac110001"); // made up when the bridge is made
    const QByteArray bridge2 = QByteArray::fromHex("16a0c3d4e5f6");
    const QByteArray wired = QByteArray::fromHex("001b21aabbcc");  // assigned by its maker
    const QByteArray virtio = QByteArray::fromHex("02fc00000001");
    struct Case { const char *what; QList<C> candidates; int chosen; };
    const Case cases[] = {
        {"hardware over bridges that sort first", {{"br-1f2e", bridge, false}, {"docker0", bridge2, false},
                                                   {"wlp2s0", wired, true}}, 2},
        {"hardware even with a made-up address", {{"docker0", bridge, false}, {"eth0", virtio, true}}, 1},
        {"no hardware: a maker's address wins", {{"docker0", bridge, false}, {"tap0", wired, false}}, 1},
        {"otherwise by name", {{"veth9", bridge2, false}, {"ifb0", bridge, false}}, 1},
        {"two hardware: by name", {{"eth1", wired, true}, {"eth0", wired, true}}, 1},
        {"no usable address", {{"tun0", {}, false}, {"eth0", QByteArray(6, '\0'), true}}, -1},
        {"nothing", {}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fd::DeviceInfo::preferredInterface(c.candidates), c.chosen) << c.what;
}
