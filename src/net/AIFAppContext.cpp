/*
 * Lazily fills and keeps the device values behind the common request parameters, each read from a
 * platform helper on its first call and cached in a member guarded by a flag or by an emptiness
 * test. The process-wide instance is published through an atomic pointer only after the
 * reachability monitor and the location singleton have started, and creation, release and reset
 * all take one recursive lock. qtime() is rebuilt at most once per second, and guid() is kept in a
 * file in the documents folder so that it outlives the process.
 */
#include "net/AIFAppContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

#include "net/AIFLocationManager.h"
#include "net/IdentifierAddition.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Reachability.h"

namespace {
// A function-local static, so the lock is built on first use and exists before any caller. It is
// recursive so that the nested sharedInstance() call on the creating thread does not deadlock.
std::recursive_mutex &creationLock()
{
    static std::recursive_mutex lock;
    return lock;
}
// Set as soon as the object is built, before the two singletons start, so a re-entrant call on the
// creating thread finds it under the lock while g_ready is still null.
AIFAppContext *g_context = nullptr;
// g_context once it is complete: every request asks for the context, and needs no lock once it is there.
std::atomic<AIFAppContext *> g_ready{nullptr};
} // namespace

AIFAppContext *AIFAppContext::sharedInstance()
{
    // The acquire load pairs with the release store below, so another thread sees a fully built
    // context without taking the lock.
    if (AIFAppContext *context = g_ready.load(std::memory_order_acquire))
        return context;
    // Re-entrant: the location singleton, created below, asks for the context again on this thread.
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    if (!g_context) {
        g_context = new AIFAppContext;
        fd::Reachability::instance();
        AIFLocationManager::sharedInstance();
        // Published only after both singletons have started; until then, other threads wait on the
        // lock.
        g_ready.store(g_context, std::memory_order_release);
    }
    return g_context;
}

void AIFAppContext::releaseShared()
{
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    // The fast path is cleared before the delete, so no later call gets the freed pointer through
    // g_ready.
    g_ready.store(nullptr, std::memory_order_release);
    delete std::exchange(g_context, nullptr);
}

void AIFAppContext::reset()
{
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    *this = AIFAppContext();
}

QString AIFAppContext::escapedForUrl(const QString &text)
{
    // Keeps what may stand in a URL (unreserved and reserved characters) and escapes the rest.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!$&'()*+,;=:@/?"));
}

QString AIFAppContext::m()
{
    // A flag, not an emptiness test, so an empty model is also kept and the platform is not asked
    // again.
    if (!m_mSet) {
        m_m = escapedForUrl(fd::DeviceInfo::model());
        m_mSet = true;
    }
    return m_m;
}

QString AIFAppContext::o()
{
    if (!m_oSet) {
        m_o = escapedForUrl(fd::DeviceInfo::systemName());
        m_oSet = true;
    }
    return m_o;
}

QString AIFAppContext::v()
{
    if (!m_vSet) {
        m_v = fd::DeviceInfo::systemVersion();
        m_vSet = true;
    }
    return m_v;
}

QString AIFAppContext::cv()
{
    if (!m_cvSet) {
        m_cv = fd::DeviceInfo::buildNumber();
        m_cvSet = true;
    }
    return m_cv;
}

QString AIFAppContext::macid()
{
    if (!m_macidSet) {
        m_macid = IdentifierAddition::AIF_macaddressMD5();
        m_macidSet = true;
    }
    return m_macid;
}

QString AIFAppContext::uuid()
{
    // Tested by emptiness, so an empty answer is asked for again on every call.
    if (m_uuid.isEmpty())
        m_uuid = IdentifierAddition::AIF_uuid();
    return m_uuid;
}

QString AIFAppContext::udid2()
{
    return uuid();
}

QString AIFAppContext::uuid2()
{
    return uuid();
}

QString AIFAppContext::from()
{
    if (m_from.isEmpty())
        m_from = QStringLiteral("mobile");
    return m_from;
}

QString AIFAppContext::ostype2()
{
    if (m_ostype2.isEmpty())
        m_ostype2 = IdentifierAddition::AIF_ostype();
    return m_ostype2;
}

QString AIFAppContext::cid()
{
    return AIFLocationManager::sharedInstance()->currentCityId();
}

QString AIFAppContext::qtime()
{
    // Same text as toString("yyyyMMddHHmmss"); made once per second, as the local-time conversion is the dearest
    // part of building a request's common parameters.
    const qint64 ms = fd::Clock::msecsSinceEpoch();
    // Floor division: C++ truncates toward zero, so for ms = -1500 the quotient is -1 with
    // remainder -500, and subtracting 1 gives second -2.
    const qint64 second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    // The null test makes the first call build the text even when the second is 0, which
    // m_qtimeSecond starts as.
    if (m_qtime.isNull() || second != m_qtimeSecond) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms);
        const QDate d = now.date();
        const QTime t = now.time();
        m_qtime = QString::asprintf("%04d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                    t.second());
        m_qtimeSecond = second;
    }
    return m_qtime;
}

QString AIFAppContext::guid()
{
    if (m_guid.isEmpty()) {
        const QString path = QDir(fd::Files::documentsDir()).filePath(QStringLiteral("RTGuid.string"));
        // The user's own file only: a device identifier put there by someone else is not taken.
        const std::optional<QByteArray> kept =
            QFileInfo::exists(path) ? fd::Files::readOwnFile(path, 4096) : std::nullopt;
        // A file that is missing or cannot be read gives nullopt, and a new UUID is then written.
        // An empty file leaves m_guid empty, so the next call reads the file again.
        if (kept) {
            m_guid = QString::fromUtf8(*kept).trimmed();
        } else {
            m_guid = IdentifierAddition::AIF_createUUID();
            fd::Files::writeAtomically(path, m_guid.toUtf8());
        }
    }
    return m_guid;
}

QString AIFAppContext::net()
{
    // Taken once: later changes of the link show up only after reset().
    if (!m_netSet) {
        // The platform tells reachable from not, without the kind of link; a reachable link counts as Wi-Fi.
        m_net = fd::Reachability::instance().status() == fd::Reachability::Status::Reachable ? QStringLiteral("WiFi")
                                                                                             : QString();
        m_netSet = true;
    }
    return m_net;
}

QString AIFAppContext::ip()
{
    if (!m_ipSet) {
        m_ip = QStringLiteral("Error");
        // "Error" stays when the interface is unknown or has no IPv4 address; otherwise the first
        // IPv4 entry is taken.
        const QNetworkInterface iface = QNetworkInterface::interfaceFromName(fd::DeviceInfo::interfaceName());
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                m_ip = entry.ip().toString();
                break;
            }
        }
        m_ipSet = true;
    }
    return m_ip;
}

QString AIFAppContext::pmodel()
{
    if (m_pmodel.isEmpty())
        m_pmodel = IdentifierAddition::AIF_machineType();
    return m_pmodel;
}

QString AIFAppContext::geo()
{
    const auto location = AIFLocationManager::sharedInstance()->locatedCityLocation();
    const double lat = location ? location->latitude : 0;
    const double lng = location ? location->longitude : 0;
    // With no location this gives "0.000000, 0.000000"; %f always has six decimals, so 31.2, 121.5
    // gives "31.200000, 121.500000".
    return QString::asprintf("%f, %f", lat, lng);
}

QString AIFAppContext::gcid()
{
    return AIFLocationManager::sharedInstance()->locatedCityId();
}

QString AIFAppContext::ct()
{
    return fd::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

void AIFAppContext::setCurrentPageNumber(const QString &value)
{
    // Setting "3" and then "5" leaves currentPageNumber "5" and bp "3".
    m_bp = m_currentPageNumber;
    m_currentPageNumber = value;
}

bool AIFAppContext::isReachable() const
{
    // Asked on every call, unlike net(), which keeps its first answer.
    return fd::Reachability::instance().isReachable();
}
