/*
 * Supplies device identity values, each cached in the user defaults so that it is made or read
 * once and then stays the same across launches. The UDID comes from the identifier store first
 * and, when that is empty, is seeded from the stored device UUID. The hardware address is read
 * from the device's interface and hashed with MD5. When reading fails, the functions return empty
 * text or a marker and store nothing, so later calls try again.
 */
#include "net/IdentifierAddition.h"

#include <QHash>
#include <QUuid>
#include <QtDebug>

#include "net/AIFUDIDGenerator.h"
#include "net/AXNetworkingMethods.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/UserDefaults.h"

namespace IdentifierAddition {

namespace {
const QString kUUIDKey = QStringLiteral("RTUUID");
const QString kMacKey = QStringLiteral("macAddress");
const QString kMacMD5Key = QStringLiteral("MACAddressMD5");
} // namespace

QString AIF_createUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString AIF_uuid()
{
    fd::UserDefaults &defaults = fd::UserDefaults::standard();
    QString value = defaults.string(kUUIDKey);
    if (value.isEmpty()) {
        // The UUID is written and then read back, so the value returned is whatever the defaults
        // store holds.
        defaults.setValue(kUUIDKey, AIF_createUUID());
        value = defaults.string(kUUIDKey);
    }
    return value;
}

QString AIF_udid()
{
    const QString stored = AIFUDIDGenerator::sharedInstance()->UDID();
    if (!stored.isEmpty())
        return stored;
    // When the store has nothing yet, the stored device UUID is returned and saved to the store,
    // so both sources end up with the same value.
    const QString value = AIF_uuid();
    AIFUDIDGenerator::sharedInstance()->saveUDID(value);
    return value;
}

QString localMAC()
{
    const unsigned index = fd::DeviceInfo::interfaceIndex();
    // An index of 0 means no interface was found, so no address can be read.
    if (index == 0) {
        qDebug("Error: if_nametoindex error");
        return QString();
    }
    const QByteArray bytes = fd::DeviceInfo::linkLayerAddress(index);
    // Fewer than six bytes cannot form an address.
    if (bytes.size() < 6) {
        qDebug("Error: sysctl, take 2");
        return QString();
    }
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    // For example the bytes 00 1A 2B 3C 4D 5E give "00:1A:2B:3C:4D:5E".
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
}

QString AIF_macaddress()
{
    fd::UserDefaults &defaults = fd::UserDefaults::standard();
    QString value = defaults.string(kMacKey);
    if (value.isEmpty()) {
        value = localMAC();
        // An empty address is not stored, so the next call reads the interface again.
        if (!value.isEmpty())
            defaults.setValue(kMacKey, value);
    }
    return value;
}

QString AIF_macaddressMD5()
{
    fd::UserDefaults &defaults = fd::UserDefaults::standard();
    const QString stored = defaults.string(kMacMD5Key);
    if (!stored.isEmpty())
        return stored;
    const QString address = AIF_macaddress();
    if (address.isEmpty())
        return QStringLiteral("macaddress_empty"); // nothing stored: the next process tries again
    // The digest is taken over the colon-separated upper-case text, not the raw bytes.
    const QString digest = AXNetworkingMethods::AX_md5(address);
    defaults.setValue(kMacMD5Key, digest);
    return digest;
}

QString AIF_machineType()
{
    static const QHash<QString, QString> names = {
        {"iPhone1,1", "iPhone 1G"}, {"iPhone1,2", "iPhone 3G"}, {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"}, {"iPhone3,2", "Verizon iPhone 4"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5(AT&T)"}, {"iPhone5,2", "iPhone 5(GSM/CDMA)"}, {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"}, {"iPod3,1", "iPod Touch 3G"}, {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"}, {"iPad1,1", "iPad"}, {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"}, {"iPad2,3", "iPad 2 (CDMA)"}, {"iPad2,5", "iPad Mini (WiFi)"},
        {"iPad2,6", "iPad Mini (GSM)"}, {"iPad2,7", "iPad Mini (CDMA)"}, {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (GSM)"}, {"iPad3,3", "iPad 3 (CDMA)"}, {"iPad3,4", "iPad 4 (WiFi)"},
        {"iPad3,5", "iPad 4 (GSM)"}, {"iPad3,6", "iPad 4 (CDMA)"}, {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    const QString id = fd::DeviceInfo::machineIdentifier();
    // An identifier missing from the table is returned unchanged.
    return names.value(id, id);
}

QString AIF_ostype()
{
    const QStringList parts = fd::DeviceInfo::systemVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // A version "13.4.1" splits into "13", "4" and "1" and gives "ios13".
    return parts.isEmpty() ? QStringLiteral("ios") : QStringLiteral("ios") + parts.first();
}

} // namespace IdentifierAddition
