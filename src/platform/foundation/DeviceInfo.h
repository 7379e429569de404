#pragma once
// What the program can tell about the device and itself; every value can be replaced by tests.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fd {

class DeviceInfo
{
public:
    // Device model name (e.g. "PC"; the phone would say "iPhone").
    static QString model();
    // Operating system name (e.g. "Linux").
    static QString systemName();
    // Operating system version (e.g. "6.1.0"); "" when unknown.
    static QString systemVersion();
    // Device pixels per logical pixel of the main screen (1 without a screen).
    static double screenScale();
    // The user's preferred languages, most preferred first (e.g. "zh-Hans-CN").
    static QStringList preferredLanguages();
    // The program's name, short version ("1.0.0") and build number ("1").
    static QString appName();
    static QString shortVersion();
    static QString buildNumber();
    // Name of the stable network interface whose address identifies the device: among the non-loopback interfaces
    // with a hardware address, see preferredInterface(); "" when there is none.
    static QString interfaceName();
    // Index of that interface as the system numbers it; 0 when there is none (as if_nametoindex answers).
    static unsigned interfaceIndex();
    // The six link-layer (MAC) address bytes of interface `index`; empty when it has none or does not exist.
    static QByteArray linkLayerAddress(unsigned index);
    // The system's machine (hardware) identifier, such as "x86_64".
    static QString machineIdentifier();

    struct InterfaceCandidate
    {
        QString name;
        QByteArray address; // six bytes; empty or all zero: unusable
        bool hardware = false; // backed by a device (not a bridge, tunnel or other virtual interface)
    };
    // Which candidate identifies the device, -1 when none can: hardware first, then an address its maker assigned
    // (virtual interfaces make up "locally administered" ones, which change when they are made anew), then by name.
    static int preferredInterface(const QList<InterfaceCandidate> &candidates);

    // Tests: replace a value (an empty/negative setting restores the real one via resetForTesting()).
    static void setModel(const QString &v);
    static void setSystemName(const QString &v);
    static void setSystemVersion(const QString &v);
    static void setScreenScale(double v);
    static void setPreferredLanguages(const QStringList &v);
    static void setAppName(const QString &v);
    static void setShortVersion(const QString &v);
    static void setBuildNumber(const QString &v);
    static void setMachineIdentifier(const QString &v);
    // Tests: pretend the stable interface is `name` with `index` and `address` (index 0: no interface).
    static void setInterfaceForTesting(const QString &name, unsigned index, const QByteArray &address);
    // Tests: drop every replaced value.
    static void resetForTesting();
};

} // namespace fd
