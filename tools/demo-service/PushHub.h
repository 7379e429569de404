#pragma once
// The demo's push service: devices of logged-in members keep a connection open on "/push/stream" (server-sent
// events) and each push for a member is written to every device of that member connected at the time. A push
// is the payload the app's push handling reads: {"orderNo": ..., "aps": {"alert": ..., "sound": "default"}}.
// Nothing is kept for devices that are not connected. A stream belongs to the session it was opened with and ends
// with it; a session, a member and the service as a whole keep no more than a few streams each, so that streams
// never take the workers every other request needs.
//
//   PushHub::instance().send(phone, {{"orderNo", no}, {"aps", QVariantMap{{"alert", text}}}});
#include <QByteArray>
#include <QString>
#include <QStringList>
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
        Device(QString account, QString token, QString session)
            : m_account(std::move(account)), m_token(std::move(token)), m_session(std::move(session))
        {
        }
        const QString &account() const { return m_account; }
        const QString &token() const { return m_token; }
        const QString &session() const { return m_session; }
        // Waits up to `ms` for events; answers those waiting (empty on time-out) and whether the device was
        // closed (replaced by a newer connection of the same device, or its session ended).
        std::vector<QByteArray> take(int ms, bool *closed);
        void post(const QByteArray &event);
        void close();

    private:
        QString m_account;
        QString m_token;
        QString m_session;
        std::mutex m_lock;
        std::condition_variable m_changed;
        std::deque<QByteArray> m_events;
        bool m_closed = false;
    };

    static PushHub &instance();

    static constexpr int kMaxPerSession = 2;
    static constexpr int kMaxPerMember = 8;
    // Well below the service's workers: every stream holds one.
    static constexpr int kMaxStreams = 200;

    // A device of the member with phone `account` connected under `session`; an earlier connection of the same
    // device token ends. nullptr when the session, the member or the service has as many streams as it may.
    std::shared_ptr<Device> connect(const QString &account, const QString &token, const QString &session);
    // Those sessions ended: their streams end.
    void endSessions(const QStringList &sessions);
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
