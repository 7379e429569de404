#pragma once
// The demo's push service: devices of logged-in members keep a connection open on "/push/stream" (server-sent
// events) and each push for a member is written to every device of that member connected at the time. A push
// is the payload the app's push handling reads: {"orderNo": ..., "aps": {"alert": ..., "sound": "default"}}.
// Nothing is kept for devices that are not connected.
//
//   PushHub::instance().send(phone, {{"orderNo", no}, {"aps", QVariantMap{{"alert", text}}}});
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace demo {

class PushHub {
public:
    // One connected device: the events waiting to be written to its stream.
    class Device {
    public:
        Device(QString account, QString token) : m_account(std::move(account)), m_token(std::move(token)) {}
        const QString &account() const { return m_account; }
        const QString &token() const { return m_token; }
        // Waits up to `ms` for events; answers those waiting (empty on time-out) and whether the device was
        // closed (replaced by a newer connection of the same device).
        std::vector<QByteArray> take(int ms, bool *closed);
        void post(const QByteArray &event);
        void close();

    private:
        QString m_account;
        QString m_token;
        std::mutex m_lock;
        std::condition_variable m_changed;
        std::deque<QByteArray> m_events;
        bool m_closed = false;
    };

    static PushHub &instance();

    // A device of the member with phone `account` connected; an earlier connection of the same device token ends.
    std::shared_ptr<Device> connect(const QString &account, const QString &token);
    // Its connection ended.
    void disconnect(const std::shared_ptr<Device> &device);
    // Writes the payload as one event to every connected device of the member; answers how many were reached.
    int send(const QString &account, const QVariantMap &payload);
    // Devices connected for the member now.
    int connectedCount(const QString &account) const;

    // One server-sent event carrying `payload` as JSON in its data line.
    static QByteArray eventOf(quint64 id, const QVariantMap &payload);

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Device>> m_devices;
    quint64 m_nextId = 1;
};

} // namespace demo
