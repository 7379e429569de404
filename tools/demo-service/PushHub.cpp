/*
 * Keeps the connected push devices and delivers each member's events to them. The hub lock guards
 * the device list and the event counter, while each device has its own lock and condition variable
 * for its queue. connect, endSessions and send only gather devices under the hub lock and call
 * close or post after releasing it, so the two locks are never held together. A device's take
 * wakes on a post or a close.
 */
#include "PushHub.h"

#include <QJsonDocument>

#include <algorithm>
#include <chrono>

namespace demo {

std::vector<QByteArray> PushHub::Device::take(int ms, bool *closed)
{
    std::unique_lock guard(m_lock);
    // The predicate ends the wait early on a close or a queued event. On a time-out the queue is
    // empty, so take answers nothing.
    m_changed.wait_for(guard, std::chrono::milliseconds(ms), [this] { return m_closed || !m_events.empty(); });
    std::vector<QByteArray> events(m_events.begin(), m_events.end());
    // Cleared under the same lock it was copied in, so each event is taken once. Events posted
    // before a close still come back alongside closed = true.
    m_events.clear();
    *closed = m_closed;
    return events;
}

void PushHub::Device::post(const QByteArray &event)
{
    {
        std::lock_guard guard(m_lock);
        m_events.push_back(event);
    }
    m_changed.notify_all();
}

void PushHub::Device::close()
{
    {
        std::lock_guard guard(m_lock);
        m_closed = true;
    }
    m_changed.notify_all();
}

PushHub &PushHub::instance()
{
    static PushHub hub;
    return hub;
}

std::shared_ptr<PushHub::Device> PushHub::connect(const QString &account, const QString &token,
                                                  const QString &session)
{
    auto device = std::make_shared<Device>(account, token, session);
    std::vector<std::shared_ptr<Device>> replaced;
    {
        std::lock_guard guard(m_lock);
        // The same device connecting again takes its own place; the rest count against the limits.
        auto same = [&](const std::shared_ptr<Device> &d) { return d->token() == token && d->account() == account; };
        int all = 0;
        int ofSession = 0;
        int ofMember = 0;
        for (const auto &d : m_devices) {
            // A reconnect of the same token and account is left out of the counts. With
            // kMaxPerSession 2 and the session's two streams including this device, ofSession is 1
            // and the reconnect is allowed.
            if (same(d))
                continue;
            ++all;
            ofSession += d->session() == session ? 1 : 0;
            ofMember += d->account() == account ? 1 : 0;
        }
        if (ofSession >= kMaxPerSession || ofMember >= kMaxPerMember || all >= kMaxStreams)
            return nullptr;
        std::copy_if(m_devices.begin(), m_devices.end(), std::back_inserter(replaced), same);
        m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(), same), m_devices.end());
        m_devices.push_back(device);
    }
    for (const auto &old : replaced)
        old->close();
    return device;
}

void PushHub::endSessions(const QStringList &sessions)
{
    std::vector<std::shared_ptr<Device>> ended;
    {
        std::lock_guard guard(m_lock);
        auto of = [&](const std::shared_ptr<Device> &d) { return sessions.contains(d->session()); };
        std::copy_if(m_devices.begin(), m_devices.end(), std::back_inserter(ended), of);
        m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(), of), m_devices.end());
    }
    for (const auto &d : ended)
        d->close();
}

void PushHub::disconnect(const std::shared_ptr<Device> &device)
{
    std::lock_guard guard(m_lock);
    // Only unlists the device and does not close it. A device already replaced or ended is not
    // found, and nothing changes.
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
}

int PushHub::send(const QString &account, const QVariantMap &payload)
{
    std::vector<std::shared_ptr<Device>> targets;
    QByteArray event;
    {
        std::lock_guard guard(m_lock);
        for (const auto &d : m_devices)
            if (d->account() == account)
                targets.push_back(d);
        // Ids come from the hub lock, so every event gets a new, rising id. An id is used up even
        // when no device is reached.
        event = eventOf(m_nextId++, payload);
    }
    for (const auto &d : targets)
        d->post(event);
    return int(targets.size());
}

int PushHub::connectedCount(const QString &account) const
{
    std::lock_guard guard(m_lock);
    return int(std::count_if(m_devices.begin(), m_devices.end(),
                             [&](const std::shared_ptr<Device> &d) { return d->account() == account; }));
}

QByteArray PushHub::eventOf(quint64 id, const QVariantMap &payload)
{
    // Compact JSON has no line breaks, so the payload is one data line.
    return "id: " + QByteArray::number(id) + "\nevent: push\ndata: "
           + QJsonDocument::fromVariant(payload).toJson(QJsonDocument::Compact) + "\n\n";
}

} // namespace demo
