#include "platform/sdk/VendorCall.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace sdk {

namespace {

bool isDecimal(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexadecimal(char c)
{
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A character of a field name.
bool isToken(char c)
{
    return isDecimal(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
           || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

bool allOf(QByteArrayView text, bool (*is)(char))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), is);
}

// "HTTP/1.<digit> <code>" then a space or the end; the code from 100 to 599, else -1.
int statusCode(const QByteArray &line)
{
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDecimal(line.at(7)) || line.at(8) != ' '
        || !allOf(QByteArrayView(line).sliced(9, 3), isDecimal) || (line.size() > 12 && line.at(12) != ' '))
        return -1;
    const int code = line.mid(9, 3).toInt();
    return code >= 100 && code <= 599 ? code : -1;
}

// How a call reaches its server: direct, through a tunnel of `proxy`, or, for plain http through an HTTP proxy, to
// the proxy itself with the request in the absolute form.
struct ProxyRoute
{
    QNetworkProxy proxy{QNetworkProxy::NoProxy};
    bool absoluteForm = false;
};

// "host:port" as a CONNECT names it, an IPv6 address in brackets.
QByteArray authorityOf(const QString &host, quint16 port)
{
    const QByteArray name = QUrl::toAce(host).isEmpty() ? host.toUtf8() : QUrl::toAce(host);
    return (host.contains(u':') ? '[' + name + ']' : name) + ':' + QByteArray::number(port);
}

QByteArray basicCredentials(const QNetworkProxy &proxy)
{
    return "Basic " + (proxy.user() + u':' + proxy.password()).toUtf8().toBase64();
}

// The network access's own choice for the URL: the first proxy that serves it, an HTTP proxy for plain http taken
// as a forwarding one, for https only a proxy that tunnels.
std::optional<ProxyRoute> routeFor(const QUrl &url, bool secure)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    if (proxies.isEmpty())
        return ProxyRoute{};
    for (const QNetworkProxy &proxy : proxies) {
        const bool http = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
        if (!secure && http && (proxy.capabilities() & QNetworkProxy::CachingCapability))
            return ProxyRoute{proxy, true};
        if (proxy.capabilities() & QNetworkProxy::TunnelingCapability)
            return ProxyRoute{proxy, false};
    }
    return std::nullopt;
}

QByteArray requestBytes(const VendorRequest &request, const ProxyRoute &route)
{
    const QUrl &url = request.url;
    QByteArray target;
    if (route.absoluteForm) {
        target = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    } else {
        target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!target.startsWith('/'))
            target.prepend('/');
    }
    const bool post = !request.contentType.isEmpty();
    QByteArray bytes = (post ? "POST " : "GET ") + target + " HTTP/1.1\r\n";
    bytes += "Host: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
    // Only to a proxy that the request itself goes to: through a tunnel the proxy's credentials go in the tunnel's
    // request alone, never on to the server.
    if (route.absoluteForm && !route.proxy.user().isEmpty())
        bytes += "Proxy-Authorization: " + basicCredentials(route.proxy) + "\r\n";
    // What Qt's network access sends for the program's other vendor calls.
    bytes += "User-Agent: Mozilla/5.0\r\n";
    if (post) {
        bytes += "Content-Type: " + request.contentType + "\r\n";
        bytes += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    }
    bytes += "Connection: close\r\n\r\n";
    if (post)
        bytes += request.body;
    return bytes;
}

} // namespace

void VendorCall::start(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended)
{
    new VendorCall(request, maxAnswerBytes, std::move(ended));
}

VendorCall::VendorCall(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended)
    : QObject(QCoreApplication::instance()), m_ended(std::move(ended)), m_maxAnswer(maxAnswerBytes)
{
    // The total time runs from the start, whatever the server sends or keeps back.
    m_total.setSingleShot(true);
    m_total.setTimerType(Qt::PreciseTimer);
    connect(&m_total, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no whole answer within %1 s").arg(kTotalMs / 1000)); });
    m_total.start(kTotalMs - kLateMs);

    const QUrl &url = request.url;
    const bool secure = url.scheme() == u"https";
    if ((!secure && url.scheme() != u"http") || url.host().isEmpty()) {
        QTimer::singleShot(0, this, [this, url] { fail(QStringLiteral("not a web address: ") + url.toString()); });
        return;
    }
    const std::optional<ProxyRoute> route = routeFor(url, secure);
    if (!route) {
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("no proxy of the system's serves the call")); });
        return;
    }
    m_request = requestBytes(request, *route);
    QSslSocket *ssl = secure ? new QSslSocket(this) : nullptr;
    m_socket = ssl ? static_cast<QAbstractSocket *>(ssl) : new QTcpSocket(this);
    // Always a connection of the call's own, to the server or to the proxy: a tunnel is made here, not by Qt's
    // proxy layer, whose sockets would take the answer in without the bound below and, past a full read buffer,
    // tell nothing more of what they hold.
    m_socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Bounded before it connects: the socket takes no more than this from the system until the call has read it.
    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QAbstractSocket::readyRead, this, &VendorCall::take);
    connect(m_socket, &QAbstractSocket::disconnected, this, &VendorCall::closed);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closed();
        else
            fail(m_socket->errorString());
    });
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    const QNetworkProxy &proxy = route->proxy;
    if (proxy.type() == QNetworkProxy::NoProxy) {
        if (ssl) {
            connect(ssl, &QSslSocket::encrypted, this, [this] { m_socket->write(m_request); });
            ssl->connectToHostEncrypted(url.host(), port);
        } else {
            connect(m_socket, &QAbstractSocket::connected, this, [this] { m_socket->write(m_request); });
            m_socket->connectToHost(url.host(), port);
        }
        return;
    }
    if (route->absoluteForm) {
        connect(m_socket, &QAbstractSocket::connected, this, [this] { m_socket->write(m_request); });
        m_socket->connectToHost(proxy.hostName(), proxy.port());
        return;
    }
    // A tunnel: once the proxy has made it, TLS (checked against the server's name) or the request goes through.
    m_proxy = proxy;
    m_target = url.host();
    m_targetPort = port;
    if (ssl) {
        ssl->setPeerVerifyName(url.host());
        connect(ssl, &QSslSocket::encrypted, this, [this] { m_socket->write(m_request); });
    }
    connect(m_socket, &QAbstractSocket::connected, this, &VendorCall::openTunnel);
    m_socket->connectToHost(proxy.hostName(), proxy.port());
}

void VendorCall::openTunnel()
{
    if (m_proxy.type() == QNetworkProxy::Socks5Proxy) {
        // No authentication, or a user and password when the proxy has them.
        m_tunnel = Tunnel::SocksMethod;
        m_socket->write(m_proxy.user().isEmpty() ? QByteArray("\x05\x01\x00", 3) : QByteArray("\x05\x02\x00\x02", 4));
        return;
    }
    m_tunnel = Tunnel::Connect;
    const QByteArray authority = authorityOf(m_target, m_targetPort);
    QByteArray bytes = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!m_proxy.user().isEmpty())
        bytes += "Proxy-Authorization: " + basicCredentials(m_proxy) + "\r\n";
    m_socket->write(bytes + "\r\n");
}

void VendorCall::tunnelUp()
{
    m_tunnel = Tunnel::Up;
    if (auto *ssl = qobject_cast<QSslSocket *>(m_socket))
        ssl->startClientEncryption();
    else
        m_socket->write(m_request);
}

bool VendorCall::readTunnel()
{
    // The proxy's answers are short: what goes past the head's bound, or past the answer, is refused.
    const qint64 room = kMaxHeadBytes + 1 - m_in.size();
    m_in.append(m_socket->read(std::max<qint64>(0, room)));
    const auto refuse = [this](const QString &why) {
        fail(QStringLiteral("the proxy ") + why);
        return false;
    };
    if (m_in.size() > kMaxHeadBytes)
        return refuse(QStringLiteral("answered more than %1 bytes for the tunnel").arg(kMaxHeadBytes));
    switch (m_tunnel) {
    case Tunnel::Connect: {
        const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return true;
        const QByteArray status = m_in.left(m_in.indexOf("\r\n"));
        const int code = statusCode(status);
        if (code < 0)
            return refuse(QStringLiteral("gave no HTTP answer to the tunnel's request"));
        // A refusal may come with a body, which is not read.
        if (code < 200 || code >= 300)
            return refuse(QStringLiteral("refused the tunnel: ") + QString::fromLatin1(status.mid(9)));
        if (m_in.size() > headEnd + 4)
            return refuse(QStringLiteral("sent more than its answer to the tunnel's request"));
        m_in.clear();
        tunnelUp();
        return true;
    }
    case Tunnel::SocksMethod: {
        if (m_in.size() < 2)
            return true;
        const QByteArray answer = std::exchange(m_in, {});
        if (answer.size() > 2 || answer.at(0) != 5)
            return refuse(QStringLiteral("is no SOCKS5 proxy"));
        if (answer.at(1) == 2 && !m_proxy.user().isEmpty()) {
            const QByteArray user = m_proxy.user().toUtf8().left(255);
            const QByteArray password = m_proxy.password().toUtf8().left(255);
            m_tunnel = Tunnel::SocksLogin;
            m_socket->write('\x01' + QByteArray(1, char(user.size())) + user + QByteArray(1, char(password.size()))
                            + password);
            return true;
        }
        if (answer.at(1) != 0)
            return refuse(m_proxy.user().isEmpty() ? QStringLiteral("asks for credentials it was not given")
                                                   : QStringLiteral("takes neither no login nor a user and password"));
        requestSocksConnect();
        return true;
    }
    case Tunnel::SocksLogin: {
        if (m_in.size() < 2)
            return true;
        const QByteArray answer = std::exchange(m_in, {});
        if (answer.size() > 2 || answer.at(1) != 0)
            return refuse(QStringLiteral("refused the user and password"));
        requestSocksConnect();
        return true;
    }
    case Tunnel::SocksConnect: {
        // Version, reply, reserved, the kind of address, the address, the port.
        if (m_in.size() < 5)
            return true;
        const char kind = m_in.at(3);
        const qsizetype size = kind == 1 ? 10 : kind == 4 ? 22 : kind == 3 ? 7 + uchar(m_in.at(4)) : -1;
        if (m_in.at(0) != 5 || size < 0)
            return refuse(QStringLiteral("gave no SOCKS5 answer to the tunnel's request"));
        if (m_in.at(1) != 0)
            return refuse(QStringLiteral("refused the tunnel (SOCKS5 reply %1)").arg(int(uchar(m_in.at(1)))));
        if (m_in.size() < size)
            return true;
        if (m_in.size() > size)
            return refuse(QStringLiteral("sent more than its answer to the tunnel's request"));
        m_in.clear();
        tunnelUp();
        return true;
    }
    case Tunnel::None:
    case Tunnel::Up:
        break;
    }
    return true;
}

void VendorCall::requestSocksConnect()
{
    m_tunnel = Tunnel::SocksConnect;
    QByteArray bytes("\x05\x01\x00", 3);
    const QHostAddress address(m_target);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 ip = address.toIPv4Address();
        bytes += '\x01';
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((ip >> shift) & 0xff);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR ip = address.toIPv6Address();
        bytes += '\x04' + QByteArray(reinterpret_cast<const char *>(ip.c), 16);
    } else {
        // The name goes to the proxy, which looks it up.
        const QByteArray name = (QUrl::toAce(m_target).isEmpty() ? m_target.toUtf8() : QUrl::toAce(m_target)).left(255);
        bytes += '\x03' + QByteArray(1, char(name.size())) + name;
    }
    bytes += char(m_targetPort >> 8);
    bytes += char(m_targetPort & 0xff);
    m_socket->write(bytes);
}

QString VendorCall::tooLarge() const
{
    return QStringLiteral("the answer is larger than %1 bytes").arg(m_maxAnswer);
}

QString VendorCall::framingTooLarge() const
{
    return QStringLiteral("the answer's chunk framing is larger than %1 bytes").arg(kMaxFramingBytes);
}

qint64 VendorCall::room() const
{
    // One byte past a share tells an answer too long; nothing further is read.
    qint64 share = 0;
    switch (m_stage) {
    case Stage::Head:
        share = kMaxHeadBytes + 1 - m_headBytes;
        break;
    case Stage::Sized:
        share = m_left;
        break;
    case Stage::Chunks:
    case Stage::ChunkData:
    case Stage::ChunkEnd:
        share = (m_maxAnswer - m_body.size()) + (kMaxFramingBytes - m_framingBytes) + 1;
        break;
    case Stage::UntilClose:
        share = m_maxAnswer + 1 - m_body.size();
        break;
    }
    return std::max<qint64>(0, share - m_in.size());
}

void VendorCall::take()
{
    while (!m_done && m_socket->bytesAvailable() > 0) {
        if (m_tunnel != Tunnel::None && m_tunnel != Tunnel::Up) {
            if (!readTunnel())
                return;
            continue;
        }
        const QByteArray bytes = m_socket->read(qMin(m_socket->bytesAvailable(), room()));
        if (bytes.isEmpty())
            return;
        m_in.append(bytes);
        if (!advance())
            return;
    }
}

bool VendorCall::advance()
{
    while (!m_done) {
        switch (m_stage) {
        case Stage::Head:
            if (!readHead())
                return !m_done;
            break;
        case Stage::Chunks:
            if (!readChunkSize())
                return !m_done;
            break;
        case Stage::Sized:
        case Stage::ChunkData: {
            const qsizetype n = qsizetype(qMin<qint64>(m_left, m_in.size()));
            m_body.append(m_in.constData(), n);
            m_in.remove(0, n);
            m_left -= n;
            if (m_left > 0)
                return true;
            if (m_stage == Stage::Sized) {
                end(true, {});
                return false;
            }
            m_stage = Stage::ChunkEnd;
            break;
        }
        case Stage::ChunkEnd:
            if (!readChunkEnd())
                return !m_done;
            break;
        case Stage::UntilClose:
            m_body.append(m_in);
            m_in.clear();
            if (m_body.size() > m_maxAnswer) {
                fail(tooLarge());
                return false;
            }
            return true;
        }
    }
    return false;
}

bool VendorCall::readHead()
{
    const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
    if (headEnd < 0 || m_headBytes + headEnd + 4 > kMaxHeadBytes) {
        if (m_headBytes + m_in.size() > kMaxHeadBytes)
            fail(QStringLiteral("the answer's head is larger than %1 bytes").arg(kMaxHeadBytes));
        return false;
    }
    m_headBytes += headEnd + 4;
    const QByteArray head = m_in.left(headEnd);
    m_in.remove(0, headEnd + 4);
    const QString malformed = QStringLiteral("a malformed head");
    // A CR or LF but in a line's end, or a NUL, is refused, not trimmed or read past.
    QList<QByteArray> lines;
    for (qsizetype at = 0;;) {
        const qsizetype next = head.indexOf("\r\n", at);
        lines.append(head.mid(at, next < 0 ? -1 : next - at));
        if (next < 0)
            break;
        at = next + 2;
    }
    for (const QByteArray &line : std::as_const(lines)) {
        if (line.contains('\r') || line.contains('\n') || line.contains('\0')) {
            fail(malformed);
            return false;
        }
    }

    const QByteArray &status = lines.first();
    const int code = statusCode(status);
    if (code < 0) {
        fail(QStringLiteral("not an HTTP answer"));
        return false;
    }
    // An interim answer ("100 Continue"): the real one follows.
    if (code < 200 && code != 101)
        return true;
    if (code >= 300 || code == 101) {
        fail(QStringLiteral("the service answered ") + QString::fromLatin1(status.mid(9)));
        return false;
    }

    // Fields as name and value; a folded line goes on the value before it, joined by a space.
    QList<std::pair<QByteArray, QByteArray>> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (fields.isEmpty()) {
                fail(malformed);
                return false;
            }
            fields.last().second = (fields.last().second + ' ' + line.trimmed()).trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !allOf(QByteArrayView(line).first(colon), isToken)) {
            fail(malformed);
            return false;
        }
        fields.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
    }
    qint64 length = -1;
    bool lengthMalformed = false;
    int codings = 0;
    QByteArray coding;
    for (const auto &[name, value] : std::as_const(fields)) {
        if (name == "content-length") {
            bool ok = false;
            const qint64 given = allOf(value, isDecimal) ? value.toLongLong(&ok) : -1;
            lengthMalformed = lengthMalformed || !ok || (length >= 0 && given != length);
            length = given;
        } else if (name == "transfer-encoding") {
            ++codings;
            coding = value;
        }
    }
    if (code == 204) {
        end(true, {});
        return false;
    }
    if (codings > 0) {
        // HTTP/1.0 has no transfer codings: such an answer's framing cannot be trusted.
        if (status.at(7) == '0') {
            fail(QStringLiteral("a Transfer-Encoding in an HTTP/1.0 answer"));
            return false;
        }
        // Any other coding, or chunked over another, would give its coded bytes as the answer.
        if (codings > 1 || coding.compare("chunked", Qt::CaseInsensitive) != 0) {
            fail(QStringLiteral("a Transfer-Encoding other than chunked alone"));
            return false;
        }
        m_stage = Stage::Chunks;
    } else if (lengthMalformed) {
        fail(QStringLiteral("a malformed Content-Length"));
        return false;
    } else if (length == 0) {
        end(true, {});
        return false;
    } else if (length > m_maxAnswer) {
        fail(tooLarge());
        return false;
    } else if (length > 0) {
        m_left = length;
        m_stage = Stage::Sized;
    } else {
        m_stage = Stage::UntilClose;
    }
    return true;
}

bool VendorCall::readChunkSize()
{
    // The line ends at the first LF, which must follow a CR; a line that does not end within the framing's share
    // fails as framing.
    const qsizetype lineFeed = m_in.indexOf('\n');
    const qint64 lineBytes = lineFeed < 0 ? m_in.size() : lineFeed + 1;
    if (m_framingBytes + lineBytes > kMaxFramingBytes) {
        fail(framingTooLarge());
        return false;
    }
    if (lineFeed < 0)
        return false;
    const QString malformed = QStringLiteral("a malformed chunk");
    if (lineFeed == 0 || m_in.at(lineFeed - 1) != '\r') {
        fail(malformed);
        return false;
    }
    const QByteArrayView line = QByteArrayView(m_in).first(lineFeed - 1);
    qsizetype digits = 0;
    while (digits < line.size() && isHexadecimal(line.at(digits)))
        ++digits;
    qsizetype rest = digits;
    while (rest < line.size() && (line.at(rest) == ' ' || line.at(rest) == '\t'))
        ++rest;
    if (digits == 0 || (rest < line.size() && line.at(rest) != ';') || line.sliced(rest).contains('\r')) {
        fail(malformed);
        return false;
    }
    QByteArrayView size = line.first(digits);
    while (size.size() > 1 && size.front() == '0')
        size = size.sliced(1);
    if (size.size() > 15) { // past every bound, and past what a qint64 holds
        fail(tooLarge());
        return false;
    }
    const qint64 n = size.toLongLong(nullptr, 16);
    m_in.remove(0, lineFeed + 1);
    m_framingBytes += lineBytes;
    // The last chunk: whatever trailers follow are not needed.
    if (n == 0) {
        end(true, {});
        return false;
    }
    if (m_body.size() + n > m_maxAnswer) {
        fail(tooLarge());
        return false;
    }
    m_left = n;
    m_stage = Stage::ChunkData;
    return true;
}

bool VendorCall::readChunkEnd()
{
    if (m_framingBytes + 2 > kMaxFramingBytes) {
        fail(framingTooLarge());
        return false;
    }
    if (m_in.size() < 2 && (m_in.isEmpty() || m_in.at(0) == '\r'))
        return false;
    if (!m_in.startsWith("\r\n")) {
        fail(QStringLiteral("a malformed chunk"));
        return false;
    }
    m_in.remove(0, 2);
    m_framingBytes += 2;
    m_stage = Stage::Chunks;
    return true;
}

void VendorCall::closed()
{
    take();
    if (m_done)
        return;
    if (m_tunnel != Tunnel::None && m_tunnel != Tunnel::Up)
        fail(QStringLiteral("the proxy closed the connection before the tunnel was made"));
    else if (m_stage == Stage::UntilClose)
        end(true, {});
    else
        fail(QStringLiteral("the connection closed before the answer ended"));
}

void VendorCall::end(bool ok, const QString &error)
{
    if (m_done)
        return;
    m_done = true;
    m_total.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        // Closed now, before the end is told: nothing more of the answer comes in, even if the main thread stays
        // busy after it.
        m_socket->abort();
    }
    deleteLater();
    const QByteArray answer = ok ? std::exchange(m_body, {}) : QByteArray();
    const Ended ended = std::exchange(m_ended, {});
    if (ended)
        ended(ok, answer, error);
}

} // namespace sdk
