#include "platform/foundation/Reachability.h"

#include <QNetworkInformation>

#include "platform/foundation/MainQueue.h"

namespace fd {

namespace {
Reachability::Status fromSystem(QNetworkInformation::Reachability r)
{
    switch (r) {
    case QNetworkInformation::Reachability::Unknown:
        return Reachability::Status::NotKnown;
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::Status::NotReachable;
    default: // local, site and online all reach a server on some network
        return Reachability::Status::Reachable;
    }
}
} // namespace

namespace {
bool g_useSystem = true;
}

void Reachability::useSystemMonitor(bool use)
{
    g_useSystem = use;
}

Reachability &Reachability::instance()
{
    static Reachability *monitor = new Reachability;
    return *monitor;
}

Reachability::Reachability()
{
    if (!g_useSystem)
        return;
    // Loading the system's backend takes a while (plugins, the system bus): not before the first frame.
    MainQueue::afterFirstFrame(this, [this] { startSystemMonitor(); });
}

void Reachability::startSystemMonitor()
{
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        QNetworkInformation *info = QNetworkInformation::instance();
        if (info && info->supports(QNetworkInformation::Feature::Reachability)) {
            m_backend = true;
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this](QNetworkInformation::Reachability r) {
                        if (!m_forced)
                            setStatus(fromSystem(r));
                    });
            // The state is not known until the monitor's first report, which comes after it has started, as every
            // later one does: queued, not during the first use.
            QMetaObject::invokeMethod(this, [this, info] {
                if (!m_forced && m_status == Status::NotKnown)
                    setStatus(fromSystem(info->reachability()));
            }, Qt::QueuedConnection);
        }
    }
}

Reachability::Status Reachability::status() const
{
    return m_status;
}

bool Reachability::isReachable() const
{
    return m_status != Status::NotReachable;
}

bool Reachability::hasBackend() const
{
    return m_backend;
}

void Reachability::setStatusForTesting(Status status)
{
    m_forced = true;
    setStatus(status);
}

void Reachability::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

} // namespace fd

#include "moc_Reachability.cpp"
