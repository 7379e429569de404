/*
 * Answers device and application facts from Qt and the system, unless a setter has stored an
 * override: hardware and system names, screen scale, languages, the app's name and versions, and
 * the network interface with its hardware address. The overrides live in one function-local
 * static; the getters check it first, and resetForTesting() clears it. The interface is picked by
 * stableInterface(), which passes the non-loopback interfaces to preferredInterface() for ranking.
 * Nothing is cached, so each call enumerates the interfaces again.
 */
#include "platform/foundation/DeviceInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkInterface>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <optional>
#include <tuple>

namespace fd {

namespace {

// An unset optional means the live value is used. The interface fields sit behind interfaceSet so
// that an override can also say there is no interface (index 0).
struct Overrides
{
    std::optional<QString> model, systemName, systemVersion, appName, shortVersion, buildNumber, machine;
    std::optional<double> scale;
    std::optional<QStringList> languages;
    bool interfaceSet = false;
    QString interfaceName;
    unsigned interfaceIndex = 0;
    QByteArray address;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

QByteArray parseHardwareAddress(const QString &text)
{
    // Example: "0:1a:2B:3c:4d:5e" gives six bytes, since one-digit parts are accepted. Five parts,
    // a non-hex part or a value over ff give an empty array.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return {};
    QByteArray bytes;
    for (const QString &p : parts) {
        bool ok = false;
        const uint b = p.toUInt(&ok, 16);
        if (!ok || b > 0xff)
            return {};
        bytes.append(char(b));
    }
    // An all-zero address counts as none.
    if (bytes == QByteArray(6, '\0'))
        return {};
    return bytes;
}

// The non-loopback interface whose hardware address stays the same: a bridge or container interface (docker0,
// br-..., veth...) sorts before eth0 or wlan0 by name but gets a new address whenever it is made again.
std::optional<QNetworkInterface> stableInterface()
{
    QList<QNetworkInterface> usable;
    QList<DeviceInfo::InterfaceCandidate> candidates;
    // usable and candidates grow together, so the index preferredInterface() returns is also an
    // index into usable.
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack) || i.type() == QNetworkInterface::Loopback)
            continue;
        usable.append(i);
        // Linux lists the device behind a physical interface; elsewhere nothing counts as hardware here.
        const bool hardware = QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(i.name()));
        candidates.append({i.name(), parseHardwareAddress(i.hardwareAddress()), hardware});
    }
    const int chosen = DeviceInfo::preferredInterface(candidates);
    return chosen < 0 ? std::nullopt : std::optional<QNetworkInterface>(usable.at(chosen));
}

} // namespace

QString DeviceInfo::model()
{
    return overrides().model.value_or(QStringLiteral("PC"));
}

QString DeviceInfo::systemName()
{
    if (overrides().systemName)
        return *overrides().systemName;
    QString kernel = QSysInfo::kernelType();
    // Only the first letter is raised: "linux" becomes "Linux".
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return kernel;
}

QString DeviceInfo::systemVersion()
{
    if (overrides().systemVersion)
        return *overrides().systemVersion;
    const QString v = QSysInfo::productVersion();
    // Qt's "unknown" becomes an empty version.
    return v == QLatin1String("unknown") ? QString() : v;
}

double DeviceInfo::screenScale()
{
    if (overrides().scale)
        return *overrides().scale;
    // Without a QGuiApplication, as in a console process, there is no screen to ask and the scale
    // is 1.0.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

QStringList DeviceInfo::preferredLanguages()
{
    return overrides().languages.value_or(QLocale::system().uiLanguages());
}

QString DeviceInfo::appName()
{
    if (overrides().appName)
        return *overrides().appName;
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("tarn") : name;
}

QString DeviceInfo::shortVersion()
{
    if (overrides().shortVersion)
        return *overrides().shortVersion;
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0.0") : v;
}

QString DeviceInfo::buildNumber()
{
    return overrides().buildNumber.value_or(QStringLiteral("1"));
}

int DeviceInfo::preferredInterface(const QList<InterfaceCandidate> &candidates)
{
    int best = -1;
    auto rank = [](const InterfaceCandidate &c) {
        // This is bit 0x02 of the first byte: a first byte of 0x02 is local and 0x00 is not. The
        // size check below runs before rank() is called, so at(0) exists.
        const bool local = (uchar(c.address.at(0)) & 0x02) != 0; // the "locally administered" bit
        // The tuples compare in order: hardware first, then a globally assigned address, then the
        // lower name. For example, eth0 (hardware, first byte 0x00) ranks (0,0,"eth0") and docker0
        // (no device, 0x02) ranks (1,1,"docker0"), so eth0 wins.
        return std::make_tuple(c.hardware ? 0 : 1, local ? 1 : 0, c.name);
    };
    for (int i = 0; i < candidates.size(); ++i) {
        const InterfaceCandidate &c = candidates.at(i);
        if (c.address.size() != 6 || c.address == QByteArray(6, '\0'))
            continue;
        // The strict < keeps the earlier candidate on a full tie; best stays -1 when no candidate
        // has a usable address.
        if (best < 0 || rank(c) < rank(candidates.at(best)))
            best = i;
    }
    return best;
}

QString DeviceInfo::interfaceName()
{
    if (overrides().interfaceSet)
        return overrides().interfaceName;
    const auto i = stableInterface();
    return i ? i->name() : QString();
}

unsigned DeviceInfo::interfaceIndex()
{
    if (overrides().interfaceSet)
        return overrides().interfaceIndex;
    const auto i = stableInterface();
    // A negative index from Qt is clamped to 0, which stands for no interface.
    return i ? unsigned(qMax(0, i->index())) : 0u;
}

QByteArray DeviceInfo::linkLayerAddress(unsigned index)
{
    // Under an override, only the override's own non-zero index has an address; any other index
    // gives none.
    if (overrides().interfaceSet)
        return index != 0 && index == overrides().interfaceIndex ? overrides().address : QByteArray();
    if (index == 0)
        return {};
    const QNetworkInterface i = QNetworkInterface::interfaceFromIndex(int(index));
    return i.isValid() ? parseHardwareAddress(i.hardwareAddress()) : QByteArray();
}

QString DeviceInfo::machineIdentifier()
{
    return overrides().machine.value_or(QSysInfo::currentCpuArchitecture());
}

void DeviceInfo::setModel(const QString &v) { overrides().model = v; }
void DeviceInfo::setSystemName(const QString &v) { overrides().systemName = v; }
void DeviceInfo::setSystemVersion(const QString &v) { overrides().systemVersion = v; }
// Zero or a negative scale clears the override, so screenScale() asks the screen again.
void DeviceInfo::setScreenScale(double v) { overrides().scale = v > 0 ? std::optional<double>(v) : std::nullopt; }
void DeviceInfo::setPreferredLanguages(const QStringList &v) { overrides().languages = v; }
void DeviceInfo::setAppName(const QString &v) { overrides().appName = v; }
void DeviceInfo::setShortVersion(const QString &v) { overrides().shortVersion = v; }
void DeviceInfo::setBuildNumber(const QString &v) { overrides().buildNumber = v; }
void DeviceInfo::setMachineIdentifier(const QString &v) { overrides().machine = v; }

void DeviceInfo::setInterfaceForTesting(const QString &name, unsigned index, const QByteArray &address)
{
    Overrides &o = overrides();
    o.interfaceSet = true;
    // Index 0 means no interface: the name and address are dropped, so interfaceName() is empty
    // and linkLayerAddress() always answers empty.
    o.interfaceName = index ? name : QString();
    o.interfaceIndex = index;
    o.address = index ? address : QByteArray();
}

void DeviceInfo::resetForTesting()
{
    // Every override, the interface one included, goes back to the live value.
    overrides() = Overrides{};
}

} // namespace fd
