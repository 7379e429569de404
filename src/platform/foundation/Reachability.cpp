#include "platform/foundation/Reachability.h"

#include <QNetworkInformation>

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

Reachability &Reachability::instance()
{
    static Reachability *monitor = new Reachability;
    return *monitor;
}

Reachability::Reachability()
{
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        QNetworkInformation *info = QNetworkInformation::instance();
        if (info && info->supports(QNetworkInformation::Feature::Reachability)) {
            m_backend = true;
            // The first state arrives like every later one: as a change, after the monitor has started.
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this](QNetworkInformation::Reachability r) {
                        if (!m_forced)
                            setStatus(fromSystem(r));
                    });
            m_status = fromSystem(info->reachability());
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
