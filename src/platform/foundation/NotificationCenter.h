#pragma once
// Process-wide named notifications, delivered synchronously to the observers of a name.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace fd {

struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    // The one centre of the process, created on first use.
    static NotificationCenter &instance();

    // Calls fn for every post of `name` while `receiver` lives; a valid `sender` limits it to posts with an equal
    // object. A destroyed receiver is dropped by itself. One receiver may observe a name more than once.
    void addObserver(QObject *receiver, const QString &name, Handler fn, const QVariant &sender = {});
    // Removes every observation of `receiver`.
    void removeObserver(QObject *receiver);
    // Removes the observations of `receiver` for `name`.
    void removeObserver(QObject *receiver, const QString &name);
    // Delivers the notification now, on the calling (main) thread, to the observers registered when the post began
    // and still registered when their turn comes.
    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    // Number of live observations of `name` (for checks and diagnostics).
    int observerCount(const QString &name) const;

private:
    NotificationCenter() = default;
    struct Entry
    {
        QPointer<QObject> receiver;
        QObject *rawReceiver = nullptr;
        QString name;
        QVariant sender;
        Handler fn;
        bool removed = false;
    };
    void purge();
    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_postDepth = 0;
};

} // namespace fd
