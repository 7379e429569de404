#pragma once
// The running program's door for URLs handed over by a second start of the program (`tarn URL`): a local socket
// named per user and home folder, open to the same user only (an owner-only socket file, and the peer's user id
// checked). One line per connection: the URL; the answer is one line, "1" when it was accepted.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace fd {

class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // The socket name of this user and home folder.
    static QString serverName();

    // The running side: takes URLs from now on and hands each to `open` (on the main thread); answers whether it
    // listens. A socket left behind by a program that ended is replaced.
    bool listen(std::function<bool(const QUrl &)> open);
    bool isListening() const;
    // The socket file while listening; empty otherwise.
    QString fullServerName() const;

    // The second start: hands the URL to a running program; `done` gets true once that program took it, false
    // when none runs (or it did not answer in time). Asynchronous; `done` runs once, on this object's thread.
    void handOver(const QUrl &url, std::function<void(bool)> done, int timeoutMs = 5000);

    // Longest URL taken, in bytes.
    static constexpr int kMaxUrlBytes = 8192;

private:
    void serve(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    std::function<bool(const QUrl &)> m_open;
};

} // namespace fd
