// The common parameters and the device identity behind them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include "net/AIFAppContext.h"
#include "net/AIFCommonParamsGenerator.h"
#include "net/AIFUDIDGenerator.h"
#include "net/AXNetworkingMethods.h"
#include "net/IdentifierAddition.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

TEST(AIFCommonParamsGenerator, FifteenParametersFromTheDevice)
{
    // The clock's time becomes qtime as yyyyMMddHHmmss: 2015-06-01 09:05:07 gives
    // "20150601090507".
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(9, 5, 7))); // the request's time is the clock's
    fd::DeviceInfo::setModel("PC");
    fd::DeviceInfo::setSystemName("Linux");
    fd::DeviceInfo::setSystemVersion("6.1.0");
    fd::DeviceInfo::setBuildNumber("3");
    // The hardware address bytes are formatted as "00:11:22:AA:BB:CC". macid is that text's MD5,
    // and both the text and the hash are stored in the user defaults.
    fd::DeviceInfo::setInterfaceForTesting("eth0", 3, QByteArray::fromHex("001122aabbcc"));
    const QVariantMap p = AIFCommonParamsGenerator::commonParamsDictionary();
    // QVariantMap keeps its keys sorted, so this list is in alphabetical order, not the order the
    // parameters are built in.
    EXPECT_EQ(p.keys(), (QStringList{"app", "cid", "cv", "from", "i", "m", "macid", "o", "ostype2", "pm", "qtime",
                                     "udid2", "uuid", "uuid2", "v"}));
    const QString uuid = fd::UserDefaults::standard().string("RTUUID");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(uuid).hasMatch());
    // All four identity parameters carry the same stored RTUUID, an uppercase 36-character UUID.
    for (const char *key : {"udid2", "uuid2", "uuid", "i"})
        EXPECT_EQ(p.value(key).toString(), uuid) << key;
    EXPECT_EQ(p.value("app"), "i-tarn");
    EXPECT_EQ(p.value("cid"), "-1");
    EXPECT_EQ(p.value("cv"), "3");
    EXPECT_EQ(p.value("from"), "mobile");
    EXPECT_EQ(p.value("m"), "PC");
    EXPECT_EQ(p.value("o"), "Linux");
    // ostype2 is "ios" followed by the system version's major part: "6.1.0" gives "ios6".
    EXPECT_EQ(p.value("ostype2"), "ios6");
    EXPECT_EQ(p.value("pm"), "A01");
    EXPECT_EQ(p.value("v"), "6.1.0");
    EXPECT_EQ(p.value("macid"), AXNetworkingMethods::AX_md5("00:11:22:AA:BB:CC"));
    EXPECT_EQ(fd::UserDefaults::standard().string("macAddress"), "00:11:22:AA:BB:CC");
    EXPECT_EQ(fd::UserDefaults::standard().string("MACAddressMD5"), p.value("macid").toString());
    EXPECT_EQ(p.value("qtime"), "20150601090507");
}

TEST(AIFCommonParamsGenerator, ValuesTakenOnceKeepTheirFirstReading)
{
    fd::DeviceInfo::setSystemVersion("9.0");
    // The first call fixes the version, so after the change "v" stays "9.0" and ostype2 stays
    // "ios9".
    const QVariantMap first = AIFCommonParamsGenerator::commonParamsDictionary();
    fd::DeviceInfo::setSystemVersion("10.1");
    const QVariantMap second = AIFCommonParamsGenerator::commonParamsDictionary();
    EXPECT_EQ(second.value("v"), "9.0");
    EXPECT_EQ(second.value("ostype2"), "ios9");
    EXPECT_EQ(first.value("uuid"), second.value("uuid"));
}

TEST(AIFCommonParamsGenerator, StoredUuidIsReused)
{
    // An RTUUID already in the defaults is used as it is instead of generating a new one.
    fd::UserDefaults::standard().setValue("RTUUID", "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(AIFCommonParamsGenerator::commonParamsDictionary().value("uuid2"), "11111111-2222-3333-4444-555555555555");
}

TEST(AIFCommonParamsGenerator, ModelAndSystemNamesAreEscapedOnce)
{
    // Spaces become %20 while "/" is kept, and a second call does not escape the text again.
    fd::DeviceInfo::setModel("Think Pad");
    fd::DeviceInfo::setSystemName("Debian GNU/Linux");
    const QVariantMap p = AIFCommonParamsGenerator::commonParamsDictionary();
    EXPECT_EQ(p.value("m"), "Think%20Pad");
    EXPECT_EQ(p.value("o"), "Debian%20GNU/Linux");
}

TEST(IdentifierAddition, WithoutHardwareAddressMacidIsEmptyMarkerAndNothingIsStored)
{
    // With no hardware address, localMAC is empty and the hash is replaced by the marker
    // "macaddress_empty". Neither value is stored.
    fd::DeviceInfo::setInterfaceForTesting("", 0, {});
    EXPECT_EQ(IdentifierAddition::localMAC(), "");
    EXPECT_EQ(IdentifierAddition::AIF_macaddressMD5(), "macaddress_empty");
    EXPECT_EQ(AIFCommonParamsGenerator::commonParamsDictionary().value("macid"), "macaddress_empty");
    EXPECT_FALSE(fd::UserDefaults::standard().contains("MACAddressMD5"));
    EXPECT_FALSE(fd::UserDefaults::standard().contains("macAddress"));
}

TEST(IdentifierAddition, NewUuidWhenTheStoredOneIsDeleted)
{
    // The UUID is stable while it is stored. Removing RTUUID makes the next call generate a
    // different uppercase 36-character one.
    const QString first = IdentifierAddition::AIF_uuid();
    EXPECT_EQ(IdentifierAddition::AIF_uuid(), first);
    fd::UserDefaults::standard().remove("RTUUID");
    const QString second = IdentifierAddition::AIF_uuid();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size(), 36);
    EXPECT_EQ(second, second.toUpper());
}

TEST(IdentifierAddition, MachineTypesAndSystemType)
{
    // The identifier is mapped to a readable name: both x86_64 and i386 map to "Simulator", and an
    // identifier not in the table is returned unchanged.
    const QList<QPair<QString, QString>> cases = {
        {"x86_64", "Simulator"}, {"i386", "Simulator"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5(AT&T)"}, {"iPad2,5", "iPad Mini (WiFi)"}, {"iPhone9,3", "iPhone9,3"},
    };
    for (const auto &c : cases) {
        fd::DeviceInfo::setMachineIdentifier(c.first);
        EXPECT_EQ(IdentifierAddition::AIF_machineType(), c.second) << qPrintable(c.first);
    }
    fd::DeviceInfo::setSystemVersion("12.4.1");
    EXPECT_EQ(IdentifierAddition::AIF_ostype(), "ios12");
}

TEST(IdentifierAddition, UdidComesFromTheIdentifierStore)
{
    // With the in-memory store, the UDID equals the UUID. Once the store value is deleted, UDID is
    // empty until the pasteboard value is set, and then that value is returned.
    fd::SecureStore::useMemoryBackend();
    const QString udid = IdentifierAddition::AIF_udid();
    EXPECT_EQ(udid, IdentifierAddition::AIF_uuid());
    EXPECT_EQ(AIFUDIDGenerator::sharedInstance()->UDID(), udid);
    AIFUDIDGenerator::sharedInstance()->deleteKeychainValue(AIFUDIDGenerator::kIdentifier);
    EXPECT_EQ(AIFUDIDGenerator::sharedInstance()->UDID(), "");
    AIFUDIDGenerator::sharedInstance()->createPasteBoradValue("PB-1", AIFUDIDGenerator::kIdentifier);
    EXPECT_EQ(AIFUDIDGenerator::sharedInstance()->UDID(), "PB-1");
}

TEST(AIFAppContext, ReachabilityAndPageNumbers)
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    EXPECT_EQ(AIFAppContext::sharedInstance(), c);
    // An unknown reachability status counts as reachable. Only an explicit NotReachable makes it
    // false.
    EXPECT_TRUE(c->isReachable()); // nothing known yet
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    EXPECT_FALSE(c->isReachable());
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::Reachable);
    EXPECT_TRUE(c->isReachable());
    EXPECT_EQ(c->currentPageNumber(), "-1");
    // bp holds the page number before the last one set: setting 3 and then 4 leaves bp at "3".
    c->setCurrentPageNumber("3");
    c->setCurrentPageNumber("4");
    EXPECT_EQ(c->bp(), "3");
    EXPECT_EQ(c->cid(), "-1");
}

TEST(AIFCommonParamsGenerator, LogSetHasEighteenKeys)
{
    fd::DeviceInfo::setMachineIdentifier("x86_64");
    const QVariantMap p = AIFCommonParamsGenerator::commonParamsDictionaryForLog();
    // The log set has 18 keys. Its guid is 36 characters long and is the same on a second call.
    EXPECT_EQ(p.size(), 18);
    EXPECT_EQ(p.value("pmodel"), "Simulator");
    EXPECT_EQ(p.value("p"), "ios");
    EXPECT_EQ(p.value("ver"), "1.0");
    EXPECT_EQ(p.value("dvid"), fd::UserDefaults::standard().string("RTUUID"));
    EXPECT_EQ(p.value("guid").toString().size(), 36);
    EXPECT_EQ(AIFCommonParamsGenerator::commonParamsDictionaryForLog().value("guid"), p.value("guid"));
}
