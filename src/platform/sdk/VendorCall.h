#pragma once
// One call of a payment vendor's server to the merchant's service: a single HTTP/1.1 exchange on a socket of the
// call's own, on the main thread. The socket's read buffer is bounded before it connects and the answer is read
// only here, where its bound is checked, so no other thread takes any of it, and while the main thread is busy
// nothing of it comes into the process at all. The call ends within its total time whatever the server sends, and
// its connection is closed before it reports its end.
#include <QByteArray>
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
    // A chunked answer's framing (sizes, extensions, trailers) beyond its data.
    static constexpr qint64 kMaxFramingBytes = 8 * 1024;
    // What the socket holds of the answer before the call takes it.
    static constexpr qint64 kReadBufferBytes = 16 * 1024;

    // Starts the call. `ended` runs once, from the event loop, after the connection was closed; an answer's body
    // longer than `maxAnswerBytes` ends the call as a failure. The call goes once it has ended.
    static void start(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended);

private:
    VendorCall(const VendorRequest &request, qint64 maxAnswerBytes, Ended ended);

    enum class Stage { Head, Sized, Chunks, ChunkData, ChunkEnd, UntilClose };

    // What may still be read now.
    qint64 room() const;
    void take();
    // Goes through what was read as far as it can; false once the call has ended.
    bool advance();
    bool readHead();
    bool readChunkSize();
    void closed();
    void end(bool ok, const QString &error);
    void fail(const QString &error) { end(false, error); }
    QString tooLarge() const;

    QAbstractSocket *m_socket = nullptr;
    QTimer m_total;
    Ended m_ended;
    QByteArray m_request;
    const qint64 m_maxAnswer;
    // Everything read of the connection counts against this: the head, the body and a chunked body's framing.
    const qint64 m_budget;
    qint64 m_taken = 0;
    qint64 m_headBytes = 0;
    QByteArray m_in; // read, not gone through yet
    QByteArray m_body;
    Stage m_stage = Stage::Head;
    qint64 m_left = 0; // of a sized body or of the current chunk
    bool m_done = false;
};

} // namespace sdk
