// The demo service under the load a person's machine sees: idle connections, slow password hashing, guessed
// passwords, and error answers that carry nothing of the request.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "DemoService.h"
#include "support/DemoClient.h"
#include "support/TestSupport.h"

namespace {

struct Envelope
{
    int http = 0;
    QString status;
    QString desc;
    QByteArray body;
};

Envelope call(int port, const std::string &path, const httplib::Params &form = {})
{
    httplib::Client client("127.0.0.1", port);
    // Only to end a hung test.
    client.set_connection_timeout(60, 0);
    client.set_read_timeout(60, 0);
    auto result = form.empty() ? client.Get(path.c_str()) : client.Post(path.c_str(), form);
    Envelope e;
    if (!result)
        return e;
    e.http = result->status;
    e.body = QByteArray::fromStdString(result->body);
    const QJsonObject object = QJsonDocument::fromJson(e.body).object();
    e.status = object.value("status").toString();
    e.desc = object.value("desc").toString();
    return e;
}

Envelope login(int port, const QString &phone, const QString &password)
{
    return call(port, "/member/login.do", {{"phone", phone.toStdString()}, {"password", password.toStdString()}});
}

int portOf(const demo::InProcess &demo) { return demo.baseUrl().section(':', -1).toInt(); }

// A raw TCP connection to the service; -1 when it could not connect.
int openConnection(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(DemoServiceRobustness, KeepsServingWithFiveHundredIdleConnectionsAndClosesThemAfterAWhile)
{
    demo::InProcess demo;
    const int port = portOf(demo);
    std::vector<int> idle;
    for (int i = 0; i < 500; ++i) {
        const int fd = openConnection(port);
        ASSERT_GE(fd, 0) << i;
        // Half say nothing; half start a request and never finish it.
        if (i % 2) {
            const char partial[] = "POST /member/login.do HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            ASSERT_GT(::send(fd, partial, sizeof partial - 1, 0), 0);
        }
        idle.push_back(fd);
    }
    // The login comes after all of them in the service's queue of connections.
    const Envelope ok = login(port, demo::Accounts::kDemoPhone, demo::Accounts::kDemoPassword);
    EXPECT_EQ(ok.status, "QZ00000");
    EXPECT_EQ(call(port, "/conf/multiGet.do", {{"keys", "tarn_tel_hotline"}}).status, "QZ00000");
    // Served while the idle connections still hold their workers, not once the service had dropped them.
    int open = 0;
    for (int fd : idle) {
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            ++open;
    }
    EXPECT_EQ(open, int(idle.size()));

    // Silent connections are closed by the service once their time is up (a started request may take the wait
    // for the request and then the wait for its headers). The receive time limit only ends a hung test.
    int closed = 0;
    const int sample = 40;
    for (int i = 0; i < sample; ++i) {
        const int fd = idle[size_t(i)];
        timeval wait{20 * demo::DemoService::kIdleSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // Whatever the service said (nothing, or an answer to the broken request), the stream has ended.
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        }
        if (n == 0)
            ++closed;
    }
    for (int fd : idle)
        ::close(fd);
    EXPECT_EQ(closed, sample);
}

TEST(DemoServiceRobustness, UnknownPhoneCostsWhatAWrongPasswordCosts)
{
    demo::InProcess demo; // seeds the accounts
    auto &accounts = demo::Accounts::instance();
    // The same hashing work, so that the answer's time does not tell whether a phone is a member's.
    qint64 start = demo::Accounts::hashRoundsRun();
    EXPECT_FALSE(accounts.checkPassword("13000000000", "guess"));
    const qint64 unknown = demo::Accounts::hashRoundsRun() - start;
    start = demo::Accounts::hashRoundsRun();
    EXPECT_FALSE(accounts.checkPassword(demo::Accounts::kDemoPhone, "guess"));
    const qint64 wrong = demo::Accounts::hashRoundsRun() - start;
    EXPECT_GT(unknown, 0);
    EXPECT_EQ(unknown, wrong);
    EXPECT_TRUE(accounts.checkPassword(demo::Accounts::kDemoPhone, demo::Accounts::kDemoPassword));
}

TEST(DemoServiceRobustness, RepeatedFailuresForOnePhoneAreRefusedForAWhile)
{
    demo::InProcess demo;
    const int port = portOf(demo);
    auto &accounts = demo::Accounts::instance();
    accounts.setFailureLimit(3, 60 * 1000);
    for (const QString &phone : {QString(demo::Accounts::kDemoPhone), QString("13000000001")}) {
        SCOPED_TRACE(phone.toStdString());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(login(port, phone, "wrong").desc, "手机号码或密码错误") << i;
        // Now even the right password is refused, with a text that says why.
        const Envelope refused = login(port, phone, demo::Accounts::kDemoPassword);
        EXPECT_EQ(refused.status, "QZ10007");
        EXPECT_FALSE(refused.desc.isEmpty());
    }
    // Another phone is not affected.
    EXPECT_EQ(login(port, "13900139000", "tarn2015").status, "QZ00000");
    // After the while, the right password works again.
    accounts.advanceClockForTesting(60 * 1000 + 1);
    EXPECT_EQ(login(port, demo::Accounts::kDemoPhone, demo::Accounts::kDemoPassword).status, "QZ00000");
}

TEST(DemoServiceRobustness, ParallelWrongLoginsGetNoMorePasswordChecksThanTheLimit)
{
    demo::InProcess demo;
    const int limit = demo::Accounts::kMaxFailures;
    demo::Accounts::instance().setFailureLimit(limit, 60000);
    // All at once, each on its own connection: the checks overlap, as a guessing script makes them.
    const int attempts = 4 * limit;
    const QStringList all = tarn::test::DemoClient::logInAllAtOnce(
        demo.baseUrl(), QString::fromLatin1(demo::Accounts::kDemoPhone), QStringLiteral("wrong"), attempts);
    demo::Accounts::instance().setFailureLimit(demo::Accounts::kMaxFailures, demo::Accounts::kLockSeconds * 1000);
    // A wrong password is only ever told after its check; every other attempt was refused before it.
    EXPECT_EQ(all.count("QZ10002"), limit) << all.join(' ').toStdString();
    EXPECT_EQ(all.count("QZ10007"), attempts - limit);
}

TEST(DemoServiceRobustness, AcceptedConnectionsSendWithoutWaitingForAcknowledgements)
{
    demo::InProcess demo;
    const int port = portOf(demo);
    const int client = openConnection(port);
    ASSERT_GE(client, 0);
    sockaddr_in mine{};
    socklen_t size = sizeof mine;
    ASSERT_EQ(::getsockname(client, reinterpret_cast<sockaddr *>(&mine), &size), 0);
    // The service runs in this process: its end of the connection is one of this process's descriptors.
    const auto servedEnd = [&] {
        for (const QString &entry : QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
            const int fd = entry.toInt();
            sockaddr_in local{}, peer{};
            socklen_t localSize = sizeof local, peerSize = sizeof peer;
            if (fd != client && ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) == 0
                && local.sin_family == AF_INET && ntohs(local.sin_port) == port
                && ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) == 0
                && peer.sin_port == mine.sin_port)
                return fd;
        }
        return -1;
    };
    int served = -1;
    ASSERT_TRUE(tarn::test::waitUntil([&] { return (served = servedEnd()) >= 0; }, 30000));
    int noDelay = 0;
    socklen_t optionSize = sizeof noDelay;
    ASSERT_EQ(::getsockopt(served, IPPROTO_TCP, TCP_NODELAY, &noDelay, &optionSize), 0);
    EXPECT_NE(noDelay, 0);
    ::close(client);
}

TEST(DemoServiceRobustness, PasswordHashingDoesNotWaitForTheServicesLock)
{
    demo::InProcess demo;
    const int port = portOf(demo);
    // Another request holds the service's lock meanwhile.
    std::unique_lock held(demo.service().lock());
    const Envelope ok = login(port, demo::Accounts::kDemoPhone, demo::Accounts::kDemoPassword);
    EXPECT_EQ(ok.status, "QZ00000");
    const Envelope wrong = login(port, "13900139000", "nope");
    EXPECT_EQ(wrong.status, "QZ10002");
}

TEST(DemoServiceRobustness, ErrorAnswersDoNotEchoTheRequestPath)
{
    demo::InProcess demo;
    const int port = portOf(demo);
    const Envelope missing = call(port, "/member/%3Cscript%3Ealert(1)%3C/script%3E.do?x=1");
    EXPECT_EQ(missing.http, 404);
    EXPECT_EQ(missing.status, "QZ40400");
    EXPECT_FALSE(missing.body.contains("script"));
    EXPECT_FALSE(missing.body.contains("member"));
}

TEST(DemoServiceRobustness, AFormBodyOverTheLimitIsRefusedWithAnEnvelope)
{
    demo::InProcess demo;
    httplib::Client client("127.0.0.1", portOf(demo));
    client.set_read_timeout(30, 0);
    client.set_write_timeout(30, 0);
    const std::string body = "phone=" + std::string(demo::DemoService::kMaxBodyBytes + 1, '1');
    const auto result = client.Post("/contactInfo/save.do", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
    EXPECT_EQ(object.value("status").toString(), "QZ41300");
    EXPECT_EQ(object.value("desc").toString(), "提交的内容过大");
    EXPECT_TRUE(object.contains("data"));

    // Below the limit the endpoint itself answers (here: no session).
    const Envelope small = call(portOf(demo), "/contactInfo/save.do", {{"phone", "13812345678"}});
    EXPECT_EQ(small.status, "QZ99999");
}
