#include "platform/sdk/VendorCall.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QList>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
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

bool allOf(const QByteArray &text, bool (*is)(char))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), is);
}

QByteArray requestBytes(const VendorRequest &request)
{
    const QUrl &url = request.url;
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    const bool post = !request.contentType.isEmpty();
    QByteArray bytes = (post ? "POST " : "GET ") + target + " HTTP/1.1\r\n";
    bytes += "Host: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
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
    : QObject(QCoreApplication::instance()), m_ended(std::move(ended)), m_maxAnswer(maxAnswerBytes),
      m_budget(kMaxHeadBytes + maxAnswerBytes + kMaxFramingBytes)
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
    m_request = requestBytes(request);
    QSslSocket *ssl = secure ? new QSslSocket(this) : nullptr;
    m_socket = ssl ? static_cast<QAbstractSocket *>(ssl) : new QTcpSocket(this);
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
    if (ssl) {
        connect(ssl, &QSslSocket::encrypted, this, [this] { m_socket->write(m_request); });
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, [this] { m_socket->write(m_request); });
        m_socket->connectToHost(url.host(), port);
    }
}

QString VendorCall::tooLarge() const
{
    return QStringLiteral("the answer is larger than %1 bytes").arg(m_maxAnswer);
}

qint64 VendorCall::room() const
{
    // One byte past a bound tells an answer too long; nothing further is read.
    const qint64 left = m_budget + 1 - m_taken;
    if (m_stage == Stage::Head)
        return qMin(left, kMaxHeadBytes + 1 - m_headBytes - m_in.size());
    if (m_stage == Stage::UntilClose)
        return qMin(left, m_maxAnswer + 1 - m_body.size() - m_in.size());
    return left;
}

void VendorCall::take()
{
    while (!m_done && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(qMin(m_socket->bytesAvailable(), room()));
        if (bytes.isEmpty())
            return;
        m_taken += bytes.size();
        m_in.append(bytes);
        if (!advance())
            return;
        if (m_taken > m_budget) {
            fail(tooLarge());
            return;
        }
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
            if (m_in.size() < 2)
                return true;
            if (!m_in.startsWith("\r\n")) {
                fail(QStringLiteral("a malformed chunk"));
                return false;
            }
            m_in.remove(0, 2);
            m_stage = Stage::Chunks;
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
    const QList<QByteArray> lines = m_in.left(headEnd).split('\n');
    m_in.remove(0, headEnd + 4);

    const QByteArray status = lines.first().trimmed();
    const QByteArray code = status.mid(9, 3);
    if (!status.startsWith("HTTP/1.") || status.size() < 12 || status.at(8) != ' ' || !allOf(code, isDecimal)) {
        fail(QStringLiteral("not an HTTP answer"));
        return false;
    }
    const int value = code.toInt();
    // An interim answer ("100 Continue"): the real one follows.
    if (value < 200 && value != 101)
        return true;
    if (value < 200 || value >= 300) {
        fail(QStringLiteral("the service answered ") + QString::fromLatin1(status.mid(9)));
        return false;
    }
    qint64 length = -1;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray field = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 given = allOf(field, isDecimal) ? field.toLongLong(&ok) : -1;
            if (!ok || (length >= 0 && given != length)) {
                fail(QStringLiteral("a malformed Content-Length"));
                return false;
            }
            length = given;
        } else if (name == "transfer-encoding") {
            chunked = field.toLower().endsWith("chunked");
        }
    }
    if (value == 204 || length == 0) {
        end(true, {});
        return false;
    }
    if (chunked) {
        m_stage = Stage::Chunks;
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
    const qsizetype lineEnd = m_in.indexOf("\r\n");
    if (lineEnd < 0)
        return false; // the budget ends a line that never ends
    QByteArray size = m_in.left(lineEnd);
    const qsizetype extension = size.indexOf(';');
    if (extension >= 0)
        size.truncate(extension);
    size = size.trimmed();
    bool ok = false;
    const qint64 n = size.size() <= 15 && allOf(size, isHexadecimal) ? size.toLongLong(&ok, 16) : -1;
    if (!ok) {
        fail(QStringLiteral("a malformed chunk"));
        return false;
    }
    m_in.remove(0, lineEnd + 2);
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

void VendorCall::closed()
{
    take();
    if (m_done)
        return;
    if (m_stage == Stage::UntilClose)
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
