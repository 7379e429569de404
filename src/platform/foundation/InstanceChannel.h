#pragma once
// The running program's door for a second start of the program (`tarn URL`, or `tarn` alone): a local socket in a
// folder only the user can enter, named per home folder, its peers checked on both ends to run as the same user.
// One line per connection: the URL, or "activate" to bring the running program forward; the answer is one
// line, "1" when it was accepted. The entry's name is taken under a lock held for the program's life, so of two
// starts at the same moment exactly one serves; a home folder another user owns is refused.
#include <QObject>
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

    // The folder of the socket: $XDG_RUNTIME_DIR when it is the user's own and 0700, else "<home>/run" (made
    // 0700, as Files::makeDir() makes a folder of the home); empty when neither can be had, and then why is told
    // as a warning, or handed to `refusal` when given.
    static QString socketFolder(QString *refusal = nullptr);
    // The socket's path for this home folder; empty when there is no socket folder.
    static QString serverName();
    // Why the home folder may not be used ("" when it may), as Files::homeRefusal() says.
    static QString homeRefusal();

    // Takes the entry's name for this program (a lock beside the socket, held until close() or the end); false
    // when another program holds it (it runs, or is starting).
    bool claim();
    bool hasClaimed() const { return m_lockFd >= 0; }

    // The running side: takes URLs from now on and hands each to `open`, and activations to `activate` (on the
    // main thread); answers whether it listens. A socket left by a program that ended (nobody answers on it) is
    // replaced; one a running program answers on is left alone.
    bool listen(std::function<bool(const QUrl &)> open, std::function<void()> activate = {});
    bool isListening() const;
    // Stops listening, removes the socket file and gives the name up.
    void close();
    // The socket file while listening; empty otherwise.
    QString fullServerName() const;

    // The second start: hands the URL (an empty URL: an activation) to a running program; `done` gets true once
    // that program took it, false when none runs, it is not the user's, or it did not answer in time.
    // Asynchronous; `done` runs once, on this object's thread.
    void handOver(const QUrl &url, std::function<void(bool)> done, int timeoutMs = 5000);

    // The user whose peers are served and handed to; this process's user unless a test says otherwise.
    void setPeerUserId(uint uid) { m_peerUid = uid; }

    // Longest line taken, in bytes, without its line end.
    static constexpr int kMaxUrlBytes = 8192;
    static constexpr const char *kActivation = "activate";

private:
    void serve(QLocalSocket *socket);
    bool peerIsTrusted(const QLocalSocket *socket) const;

    void release();

    QLocalServer *m_server = nullptr;
    int m_lockFd = -1;
    std::function<bool(const QUrl &)> m_open;
    std::function<void()> m_activate;
    uint m_peerUid;
};

} // namespace fd
