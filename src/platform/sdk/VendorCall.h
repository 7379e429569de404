#pragma once
// One call of a payment vendor's server to the merchant's service: a single HTTP/1.1 exchange on a socket of the
// call's own, on the main thread. The socket's read buffer is bounded before it connects and the answer is read
// only here, where its bound is checked, so no other thread takes any of it, and while the main thread is busy
// nothing of it comes into the process at all. The call ends within its total time whatever the server sends, and
// its connection is closed before it reports its end.
//
// What it reads is what a careful HTTP/1.1 client reads; anything else fails the call:
// - a status line of "HTTP/1.", one digit, a space, a code from 100 to 599, then a space or the line's end; the
//   interim answers (1xx but 101) are passed over;
// - head lines ended by CRLF, with no other CR or LF and no NUL in them; each line a field name (a token), a colon
//   and a value, or a folded continuation of the line before (read as a space, as a user agent must);
// - Transfer-Encoding only as the one coding "chunked" on one line, and never in an HTTP/1.0 answer; chunked goes
//   over any Content-Length; without it, one Content-Length of digits (repeated only with the same value);
// - a chunk-size line of hex digits, then optional spaces or tabs and extensions (";..."), then CRLF; the chunks'
//   framing has its own share of the budget (kMaxFramingBytes) beside the answer's.
// An answer with neither length nor chunks is read until the connection ends. Qt reports a reset connection as
// closed (RemoteHostClosedError for both), so such an answer cut by a reset is taken as whole; a sized or chunked
// answer cut either way fails.
//
// Proxies: a call takes the proxy that the program's network access (QNetworkAccessManager, for the API and the
// pictures) takes for the same URL, and as it does: the system's settings (http_proxy, https_proxy, no_proxy, or
// the desktop's) or the application's proxy, loopback always direct. A plain-http call through an HTTP proxy is sent
// to the proxy in the absolute form ("GET http://host/path HTTP/1.1"), with the proxy's user and password, if it has
// them, as Basic credentials; it never goes as a CONNECT tunnel, which proxies commonly refuse to port 80. An https
// call tunnels through an HTTP proxy with CONNECT, the proxy's credentials (Basic) in the CONNECT alone; a SOCKS5
// proxy (no login, or a user and password; the server's name is looked up by the proxy) carries either. The call
// makes the tunnel itself on its own bounded socket and reads the proxy's answers as a head (within kMaxHeadBytes);
// TLS then runs through it, checked against the server's name. A proxy that asks for credentials it was not given
// fails the call with its 407.
#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>

class QAbstractSocket;

namespace sdk {

struct VendorRequest
{
    QUrl url; // "http" or "https"
    // With a content type the call POSTs the body, else it GETs the URL.
    QByteArray contentType;
    QByteArray body;
};

class VendorCall : public QObject
{
public:
    // `ok` for a 2xx answer read whole; `answer` is then its body, decoded from its framing.
    using Ended = std::function<void(bool ok, const QByteArray &answer, const QString &error)>;

    // Every call ends within this of its start: its timer fires earlier by what a loaded machine may keep the
    // event loop from running it.
    static constexpr int kTotalMs = 10000;
    static constexpr int kLateMs = 500;
    // The status line and the headers together, interim answers ("100 Continue") included.
    static constexpr qint64 kMaxHeadBytes = 8 * 1024;
    // A chunked answer's framing (sizes, extensions and the line ends after the data) beyond its data.
    static constexpr qint64 kMaxFramingBytes = 8 * 1024;
    // What the socket holds of the answer before the call takes it.
    static constexpr qint64 kReadBufferBytes = 16 * 1024;

    // Starts the call. `ended` runs once, from the event loop, after the connection was closed; an answer's body
    // longer than `maxAnswerBytes` ends the call as a failure. The call goes once it has ended.
    static void start(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended);

private:
    VendorCall(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended);

    enum class Stage { Head, Sized, Chunks, ChunkData, ChunkEnd, UntilClose };
    // A tunnel through the proxy: its request sent, waiting for the proxy's answer, then up.
    enum class Tunnel { None, Connect, SocksMethod, SocksLogin, SocksConnect, Up };

    // What may still be read now: one byte past the share of the stage tells that it is too long.
    qint64 room() const;
    void take();
    void openTunnel();
    // Takes what the proxy answered to the tunnel's requests; false once the call has ended.
    bool readTunnel();
    void requestSocksConnect();
    void tunnelUp();
    // Goes through what was read as far as it can; false once the call has ended.
    bool advance();
    bool readHead();
    bool readChunkSize();
    bool readChunkEnd();
    void closed();
    void end(bool ok, const QString &error);
    void fail(const QString &error) { end(false, error); }
    QString tooLarge() const;
    QString framingTooLarge() const;

    QAbstractSocket *m_socket = nullptr;
    QNetworkProxy m_proxy;
    QString m_target; // the server's name, through a tunnel
    quint16 m_targetPort = 0;
    Tunnel m_tunnel = Tunnel::None;
    QTimer m_total;
    Ended m_ended;
    QByteArray m_request;
    const qint64 m_maxAnswer;
    qint64 m_headBytes = 0;
    qint64 m_framingBytes = 0;
    QByteArray m_in; // read, not gone through yet
    QByteArray m_body;
    Stage m_stage = Stage::Head;
    qint64 m_left = 0; // of a sized body or of the current chunk
    bool m_done = false;
};

} // namespace sdk
