#pragma once
// The running program's door for a second start of the program (`tarn URL`, or `tarn` alone): a local socket in a
// folder only the user can enter, named per home folder, its peers checked on both ends to run as the same user.
// One line per connection: the URL, or "activate" to bring the running program forward; the answer is one
// line, "1" when it was accepted. The entry's name is taken under a lock held while the program starts and then
// while it serves, so of two starts at the same moment exactly one serves; a home folder another user owns is
// refused. What stands at the lock's or the socket's name and is not the program's own (a link, another user's
// file, a folder) is looked at without following it and removed, with a line; what a link led to is left as it was.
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

    enum class Claim {
        Taken, // this object holds the name (also when it held it already)
        Held,  // another start holds it: it serves, or is starting (or putting the name in order): ask it
        Failed // it cannot be had for another reason, told by refusal(): there is no entry for this start
    };
    // Takes the entry's name for this program: a lock beside the socket, held until close(), the end, or a
    // listen() that fails.
    Claim claim();
    bool hasClaimed() const { return m_lockFd >= 0; }
    // Why the last claim() or listen() did not succeed, in a few words; "" after a success.
    QString refusal() const { return m_refusal; }

    // The running side: claims the name, then takes URLs from now on and hands each to `open`, and activations to
    // `activate` (on the main thread); answers whether it listens. A socket left by a program that ended (nobody
    // answers on it) is replaced; one a running program answers on is left alone. When it cannot listen it lets the
    // name go, so that no later start waits for a door that will not open.
    bool listen(std::function<bool(const QUrl &)> open, std::function<void()> activate = {});
    bool isListening() const;
    // Stops listening, removes the socket file and gives the name up.
    void close();
    // The socket file while listening; empty otherwise.
    QString fullServerName() const;

    // The second start: hands the URL (an empty URL: an activation) to a running program; `done` gets true once
    // that program took it, false when none runs (no socket of the user's stands at the name), it is not the
    // user's, or it did not answer in time.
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
    Claim refuse(const QString &why);
    // Frees the socket's name for listening; false (with refusal()) when it cannot be had.
    bool freeSocketName(const QString &folder, const QString &name);

    QLocalServer *m_server = nullptr;
    int m_lockFd = -1;
    std::function<bool(const QUrl &)> m_open;
    std::function<void()> m_activate;
    uint m_peerUid;
    QString m_refusal;
};

} // namespace fd
