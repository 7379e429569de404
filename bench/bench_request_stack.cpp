// A form POST through the whole manager stack (parameters, validation, common parameters, cookie upkeep,
// request building, proxy, envelope check, callbacks) to the fake service on loopback, against two floors: the
// same request sent directly with QNetworkAccessManager, built once, and a hand-written Qt client that does the
// stack's work for each request (the URL with the common parameters, the headers, the signed form body, a
// time-out, the answer cap with the read-ahead bound that makes it hold, given before the answer's first byte can
// come as the stack gives it, and a check of the JSON envelope). Every side sends the same headers and as many
// bytes (each holds the same cookies) through one manager for the process of its own; a difference fails the run.
// Measured twice: against the fake service, which closes each connection after its answer (every side opens one
// connection per request), and against a service that keeps connections alive (every side sends on the one
// connection). Prints, for each way, the ratios of the medians and, since wall time on loopback is noisy, of the
// main thread's CPU time; the ratios of both ways against both floors last. Then the same ratios from rounds in
// which the sides take turns in short blocks, which a shared machine's drifting speed moves less.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <simdjson.h>
#include <thread>
#include <sys/resource.h>
#include <vector>

#include "net/AIFApiProxy.h"
#include "net/AIFCommonParamsGenerator.h"
#include "net/AIFRequestGenerator.h"
#include "net/AIFService.h"
#include "net/AIFServiceFactory.h"
#include "net/AIFSignatureGenerator.h"
#include "net/AXNetworkingMethods.h"
#include "net/RTAPIBaseManager.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"

namespace {

using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

using Headers = QList<QPair<QByteArray, QByteArray>>;

// How far Qt may read an answer ahead of its reader, as the proxy allows.
constexpr qint64 kReadAheadBytes = 256 * 1024;

// The same answer from a service that keeps each connection for the next request; counts the requests and
// those sent on the connection of the one before, and keeps the headers of the last (sorted: the server's
// parser does not keep their order).
class KeptAliveService
{
public:
    explicit KeptAliveService(const QByteArray &body)
    {
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_max_count(1000000);
        m_server.set_keep_alive_timeout(1); // the stop waits no longer for an idle connection
        const std::string content = body.toStdString();
        m_server.Post(".*", [this, content](const httplib::Request &request, httplib::Response &response) {
            {
                std::lock_guard lock(m_mutex);
                ++m_count;
                m_reused += request.remote_port == m_lastPort ? 1 : 0;
                m_lastPort = request.remote_port;
                m_lastHeaders.clear();
                for (const auto &[name, value] : request.headers)
                    if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0)
                        m_lastHeaders.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
                std::sort(m_lastHeaders.begin(), m_lastHeaders.end());
                m_lastBodySize = request.body.size();
            }
            response.set_content(content, "application/json;charset=UTF-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (m_port > 0 && !m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~KeptAliveService()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    std::pair<std::size_t, std::size_t> counts()
    {
        std::lock_guard lock(m_mutex);
        return {m_count, m_reused};
    }
    std::pair<Headers, std::size_t> last()
    {
        std::lock_guard lock(m_mutex);
        return {m_lastHeaders, m_lastBodySize};
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::size_t m_count = 0, m_reused = 0;
    int m_lastPort = -1;
    Headers m_lastHeaders;
    std::size_t m_lastBodySize = 0;
};

enum Way { Closed = 0, KeptAlive = 1 };

enum Side { Bare = 0, Hand = 1, Stack = 2 };
const char *const kSideNames[] = {"bare", "hand-written", "stack"};
const char *const kFailures[] = {"bare request failed", "hand-written request failed", "stack request failed"};

FakeService *g_service = nullptr;
KeptAliveService *g_keptService = nullptr;
QNetworkAccessManager *g_bareManager = nullptr;
QNetworkAccessManager *g_handManager = nullptr;
std::size_t g_kept[3][2] = {}; // kept-alive way, per side: requests, on the connection of the one before
std::pair<Headers, std::size_t> g_keptLast[3]; // kept-alive way, per side: the last request's headers, body size

// Points the stack (and the bare request built from it) at the way's service.
void useWay(Way way)
{
    const QString url = way == KeptAlive ? g_keptService->baseUrl() : g_service->baseUrl();
    fd::Settings::set("TARN_API_BASE_URL", url.toUtf8());
}

RecordedRequest g_last[3];                  // closed way, per side: the last request as the service saw it
std::size_t g_sent[3] = {}, g_reused[3] = {}; // closed way, per side: requests, on the connection of the one before

// What the side sent during its run: the requests, those on the connection of the one before, the last one.
void noteRun(const benchmark::State &state, Side side, qsizetype closedBefore,
             std::pair<std::size_t, std::size_t> keptBefore)
{
    if (state.range(0) == KeptAlive) {
        const auto after = g_keptService->counts();
        g_kept[side][0] += after.first - keptBefore.first;
        g_kept[side][1] += after.second - keptBefore.second;
        g_keptLast[side] = g_keptService->last();
        return;
    }
    const std::vector<RecordedRequest> all = g_service->requests("member/login.do");
    g_sent[side] += all.size() - static_cast<std::size_t>(closedBefore);
    for (auto i = static_cast<std::size_t>(closedBefore) + 1; i < all.size(); ++i)
        g_reused[side] += all[i].header("REMOTE_PORT") == all[i - 1].header("REMOTE_PORT") ? 1 : 0;
    if (!all.empty())
        g_last[side] = all.back();
}

// A plain jar with the cookies the stack sends to the URL (the device token).
void fillJar(QNetworkAccessManager &nam, const QUrl &url)
{
    if (nam.cookieJar()->property("filled").toBool())
        return;
    auto *jar = new QNetworkCookieJar(&nam);
    for (const QNetworkCookie &cookie : fd::CookieStore::instance()->cookiesForUrl(url))
        jar->setCookiesFromUrl({cookie}, url);
    jar->setProperty("filled", true);
    nam.setCookieJar(jar);
}

// Header lists without the service's notes of the connection's ports.
QList<QPair<QByteArray, QByteArray>> sentHeaders(const RecordedRequest &request)
{
    QList<QPair<QByteArray, QByteArray>> headers = request.headers;
    headers.removeIf([](const auto &h) { return h.first == "REMOTE_PORT" || h.first == "LOCAL_PORT"; });
    return headers;
}

const QVariantMap kParams{{"phone", "13800138000"}, {"password", "s3cret pass"}, {"remember", 1}};

class LoginManager : public RTAPIBaseManager
{
public:
    QString methodName() const override { return QStringLiteral("member/login.do"); }
    QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
};

class Owner : public RTAPIManagerParamSourceDelegate,
              public RTAPIManagerValidator,
              public RTAPIManagerApiCallBackDelegate
{
public:
    QEventLoop *loop = nullptr;
    bool ok = false;
    QVariantMap paramsForApi(RTAPIBaseManager *) override { return kParams; }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) override { return true; }
    bool isCorrectWithCallBackData(RTAPIBaseManager *m, const QVariant &data) override
    {
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(m, data);
    }
    bool isCorrectWithCallBackJson(RTAPIBaseManager *m, const TNJsonValue &answer) override
    {
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackJson(m, answer);
    }
    void managerCallAPIDidSuccess(RTAPIBaseManager *) override { finish(true); }
    void managerCallAPIDidFailed(RTAPIBaseManager *) override { finish(false); }
    void finish(bool success)
    {
        ok = success;
        loop->quit();
    }
};

// The very request the stack sends (URL with the common parameters, form body, headers), built once and sent
// through a manager for the process, as the stack has, so that both keep their connection across runs.
class BareSender
{
public:
    BareSender()
        : m_request(AIFRequestGenerator::sharedInstance()->generatePOSTRequestWithServiceIdentifier(
              "TNServiceTarn", kParams, "member/login.do")),
          m_networkRequest(m_request.networkRequest())
    {
        m_networkRequest.setRawHeader("Accept-Encoding", "identity"); // as the proxy asks
        fillJar(*g_bareManager, m_networkRequest.url());
    }
    bool send()
    {
        QEventLoop loop;
        QNetworkReply *reply = g_bareManager->post(m_networkRequest, m_request.httpBody());
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        const bool ok = reply->error() == QNetworkReply::NoError && !body.isEmpty();
        reply->deleteLater();
        benchmark::DoNotOptimize(body);
        return ok;
    }

private:
    const AIFURLRequest m_request;
    QNetworkRequest m_networkRequest;
};

// The stack's work written out by hand for one kind of request, in plain Qt: what a careful developer would write
// without the framework. The service's own rules (its keys, the signature, the common parameters' values and
// their encoding) come from the same functions the stack uses.
class HandWrittenClient
{
public:
    explicit HandWrittenClient(QNetworkAccessManager &nam) : m_nam(nam)
    {
        const AIFService *service = AIFServiceFactory::sharedInstance()->serviceWithIdentifier("TNServiceTarn");
        m_prefix = service->apiBaseUrl() + service->apiVersion() + QStringLiteral("/member/login.do?api_key=")
            + service->publicKey() + QStringLiteral("&sig=");
        m_privateKey = service->privateKey();
        m_publicKey = service->publicKey();
        m_userAgent = AIFRequestGenerator::defaultUserAgent();
        m_acceptLanguage = AIFRequestGenerator::defaultAcceptLanguage();
        m_timeoutMs = AIFRequestGenerator::timeoutMs();
        m_cap = AIFApiProxy::maxAnswerBytes();
    }

    // Sends the form and runs until its answer is in: true for a whole answer whose envelope says success.
    bool post(const QVariantMap &params)
    {
        // The URL: the signature and the common parameters, whose text changes about once a second.
        const AIFCommonParamsGenerator::Values values = AIFCommonParamsGenerator::commonParamsValues();
        if (values != m_commonValues || m_commonQuery.isNull()) {
            m_commonQuery = AXNetworkingMethods::AIF_urlParamsStringSignature(
                AIFCommonParamsGenerator::commonParamsDictionary(values), false);
            m_commonValues = values;
        }
        const QString signature = AIFSignatureGenerator::signPostWithApiParams(params, m_privateKey, m_publicKey);
        const QString urlText = m_prefix + signature + QLatin1Char('&') + m_commonQuery;
        if (urlText != m_urlText) {
            m_urlText = urlText;
            m_url = QUrl::fromEncoded(urlText.toUtf8());
        }
        QByteArray body;
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            if (!body.isEmpty())
                body += '&';
            body += it.key().toUtf8().toPercentEncoding("/?") + '='
                + it.value().toString().toUtf8().toPercentEncoding("/?");
        }
        QNetworkRequest request(m_url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        request.setTransferTimeout(m_timeoutMs);
        request.setRawHeader("Accept-Language", m_acceptLanguage);
        request.setRawHeader("User-Agent", m_userAgent);
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        request.setRawHeader("Accept-Encoding", "identity");

        QEventLoop loop;
        QNetworkReply *reply = m_nam.post(request, body);
        // The whole request within the time-out, and no answer past the cap.
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
        timer->start(m_timeoutMs);
        // The cap bounds what the process holds only if Qt's network thread reads no further ahead than the
        // answer is drained: Qt's read-ahead bound, there before the answer's first byte can come (a body's bound
        // follows the body's last piece to Qt's network thread; one given when Qt reports the request sent comes a
        // turn of the main thread too late), and a drain of what Qt holds as it nears the bound.
        const qint64 bound = qMin<qint64>(m_cap + 1, kReadAheadBytes);
        fd::NetworkAccess::boundReadAhead(reply, bound, body.size());
        bool tooLarge = false;
        QByteArray answer;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&tooLarge, &answer, reply, bound, this] {
            if (tooLarge)
                return;
            const qint64 held = reply->bytesAvailable();
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_cap
                || answer.size() + held > m_cap) {
                tooLarge = true;
                reply->abort();
            } else if (held >= bound / 2) {
                answer += reply->readAll();
            }
        });
        // The answer is taken where the reply reports it finished, as a client driven by its event loop takes it
        // (the loop here only waits for it).
        bool ok = false;
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (!tooLarge)
                answer += reply->readAll();
            ok = !tooLarge && reply->error() == QNetworkReply::NoError && answer.size() <= m_cap;
            reply->deleteLater();
            loop.quit();
        });
        loop.exec();
        if (!ok)
            return false;
        // The envelope: a JSON object whose status is the service's success.
        simdjson::dom::element document;
        std::string_view status;
        return !m_parser.parse(answer.constData(), std::size_t(answer.size())).get(document)
            && !document["status"].get(status) && status == "QZ00000";
    }

private:
    QNetworkAccessManager &m_nam;
    QString m_prefix, m_privateKey, m_publicKey;
    QByteArray m_userAgent, m_acceptLanguage;
    int m_timeoutMs = 0;
    qint64 m_cap = 0;
    AIFCommonParamsGenerator::Values m_commonValues;
    QString m_commonQuery, m_urlText;
    QUrl m_url;
    simdjson::dom::parser m_parser;
};

class HandSender
{
public:
    HandSender() : m_client(*g_handManager)
    {
        fillJar(*g_handManager, AIFRequestGenerator::sharedInstance()
                                    ->generatePOSTRequestWithServiceIdentifier("TNServiceTarn", kParams,
                                                                               "member/login.do")
                                    .networkRequest()
                                    .url());
    }
    bool send() { return m_client.post(kParams); }

private:
    HandWrittenClient m_client;
};

class StackSender
{
public:
    StackSender() : m_manager(std::make_shared<LoginManager>())
    {
        m_manager->setDelegate(&m_owner);
        m_manager->setParamSource(&m_owner);
        m_manager->setValidator(&m_owner);
    }
    bool send()
    {
        QEventLoop loop;
        m_owner.loop = &loop;
        m_owner.ok = false;
        if (m_manager->loadData() == 0)
            return false;
        loop.exec();
        benchmark::DoNotOptimize(m_manager->fetchedJson());
        return m_owner.ok;
    }

private:
    Owner m_owner;
    std::shared_ptr<LoginManager> m_manager;
};

template <class Sender>
void runSide(benchmark::State &state, Side side)
{
    useWay(state.range(0) == KeptAlive ? KeptAlive : Closed);
    Sender sender;
    const int sentBefore = g_service->count("member/login.do");
    const auto keptBefore = g_keptService->counts();
    for (auto _ : state) {
        if (!sender.send())
            state.SkipWithError(kFailures[side]);
    }
    noteRun(state, side, sentBefore, keptBefore);
}

void BM_BareQNetworkAccessManager(benchmark::State &state) { runSide<BareSender>(state, Bare); }
void BM_HandWrittenQtClient(benchmark::State &state) { runSide<HandSender>(state, Hand); }
void BM_ManagerStack(benchmark::State &state) { runSide<StackSender>(state, Stack); }

BENCHMARK(BM_BareQNetworkAccessManager)->ArgName("kept_alive")->Arg(Closed)->Arg(KeptAlive)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenQtClient)->ArgName("kept_alive")->Arg(Closed)->Arg(KeptAlive)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerStack)->ArgName("kept_alive")->Arg(Closed)->Arg(KeptAlive)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;
    std::map<std::string, double> cpuMedians; // the benchmark's thread, the main thread here
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // "BM_ManagerStack/kept_alive:1"
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Whether every side sent the stack's headers and as many bytes (the query's time stamp may differ in value only);
// prints the comparison and answers whether they are alike.
bool likeWithLike()
{
    bool alike = true;
    for (Side side : {Bare, Hand}) {
        const RecordedRequest &a = g_last[side], &b = g_last[Stack];
        const bool closedHeaders = sentHeaders(a) == sentHeaders(b);
        const bool closedSizes = a.body.size() == b.body.size() && a.rawQuery.size() == b.rawQuery.size();
        const bool keptHeaders = g_keptLast[side].first == g_keptLast[Stack].first;
        const bool keptSizes = g_keptLast[side].second == g_keptLast[Stack].second;
        const bool ran = !a.path.isEmpty() && !b.path.isEmpty() && !g_keptLast[side].first.isEmpty()
            && !g_keptLast[Stack].first.isEmpty();
        std::printf("like with like (%s / stack): headers %s (%lld), query %lld / %lld bytes, body %lld / %lld bytes; "
                    "kept-alive way: headers %s, body %zu / %zu bytes\n",
                    kSideNames[side], closedHeaders ? "identical" : "DIFFER",
                    static_cast<long long>(sentHeaders(b).size()), static_cast<long long>(a.rawQuery.size()),
                    static_cast<long long>(b.rawQuery.size()), static_cast<long long>(a.body.size()),
                    static_cast<long long>(b.body.size()), keptHeaders ? "identical" : "DIFFER",
                    g_keptLast[side].second, g_keptLast[Stack].second);
        if (!closedHeaders || !closedSizes) {
            for (const auto &h : a.headers)
                std::printf("  %s  %s: %s\n", kSideNames[side], h.first.constData(), h.second.constData());
            for (const auto &h : b.headers)
                std::printf("  stack %s: %s\n", h.first.constData(), h.second.constData());
        }
        if (!keptHeaders) {
            for (const auto &h : g_keptLast[side].first)
                std::printf("  kept %s  %s: %s\n", kSideNames[side], h.first.constData(), h.second.constData());
            for (const auto &h : g_keptLast[Stack].first)
                std::printf("  kept stack %s: %s\n", h.first.constData(), h.second.constData());
        }
        if (!ran)
            std::printf("  a side sent nothing\n");
        alike = alike && ran && closedHeaders && closedSizes && keptHeaders && keptSizes;
    }
    for (int side : {Bare, Hand, Stack})
        std::printf("requests on the connection of the one before (%s): closed way %zu of %zu, kept-alive way %zu of "
                    "%zu\n",
                    kSideNames[side], g_reused[side], g_sent[side], g_kept[side][1], g_kept[side][0]);
    return alike;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The main thread's user and system time so far (us), and its context switches.
struct ThreadUsage
{
    double user = 0, system = 0, switches = 0;
    static ThreadUsage now()
    {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {double(u.ru_utime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec),
                double(u.ru_stime.tv_sec) * 1e6 + double(u.ru_stime.tv_usec), double(u.ru_nvcsw + u.ru_nivcsw)};
    }
};

// The median of the values and the bounds within which the true median lies with 95% confidence (the values of
// ranks n/2 -/+ 1.96 sqrt(n)/2, whatever the values' distribution).
std::array<double, 3> medianWithin95(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const double n = double(values.size());
    const auto at = [&values](double rank) {
        return values[std::size_t(std::clamp(rank, 0.0, double(values.size() - 1)))];
    };
    const double half = 1.96 * std::sqrt(n) / 2;
    return {at(std::floor(n / 2 - half)), at(std::floor((n - 1) / 2)), at(std::ceil(n / 2 + half))};
}

// The sides in turns: short blocks of requests, one block of each side after another, so that all meet the same
// moments of a shared machine. The order goes through all six in turn: no side always follows the same one, whose
// traces in the caches it would meet. Per round the stack's time against each floor's; the median of those ratios
// is steadier than the ratio of whole runs' medians when the machine's speed drifts between runs.
struct Paired
{
    // [floor: bare, hand-written] the rounds' ratios: the median's lower bound, the median, its upper bound
    std::array<double, 3> wall[2], cpu[2];
    // [side] per request, over all rounds: the main thread's user and system time (us), its context switches
    double user[3] = {}, system[3] = {}, switches[3] = {};
    bool ok = true;
};

Paired pairedRounds(Way way, int rounds, int perBlock)
{
    useWay(way);
    BareSender bare;
    HandSender hand;
    StackSender stack;
    const std::function<bool()> send[3] = {[&bare] { return bare.send(); }, [&hand] { return hand.send(); },
                                           [&stack] { return stack.send(); }};
    Paired result;
    for (const auto &one : send) // warm: connections open, caches filled
        for (int i = 0; i < perBlock; ++i)
            result.ok = one() && result.ok;
    const double requests = double(rounds) * perBlock;
    std::vector<double> wallRatios[2], cpuRatios[2];
    constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (int round = 0; round < rounds; ++round) {
        double wall[3] = {}, cpu[3] = {};
        for (const int side : kOrders[round % 6]) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuSeconds();
            const ThreadUsage usageStart = ThreadUsage::now();
            for (int i = 0; i < perBlock; ++i)
                result.ok = send[side]() && result.ok;
            cpu[side] = threadCpuSeconds() - cpuStart;
            wall[side] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            const ThreadUsage usage = ThreadUsage::now();
            result.user[side] += (usage.user - usageStart.user) / requests;
            result.system[side] += (usage.system - usageStart.system) / requests;
            result.switches[side] += (usage.switches - usageStart.switches) / requests;
        }
        for (int floor : {Bare, Hand}) {
            wallRatios[floor].push_back(wall[Stack] / wall[floor]);
            cpuRatios[floor].push_back(cpu[Stack] / cpu[floor]);
        }
    }
    for (int floor : {Bare, Hand}) {
        result.wall[floor] = medianWithin95(wallRatios[floor]);
        result.cpu[floor] = medianWithin95(cpuRatios[floor]);
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    fd::Settings::set("TARN_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    FakeService service;
    g_service = &service;
    const Reply answer = Reply::ok(QVariantMap{{"id", "M1"}, {"phone", "13800138000"}, {"userType", "SHIPPER"}});
    service.on("member/login.do", answer);
    KeptAliveService keptService(answer.body);
    g_keptService = &keptService;
    QNetworkAccessManager bareManager, handManager;
    g_bareManager = &bareManager;
    g_handManager = &handManager;
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());

    // The sides' runs interleaved, so that all meet the same load of a shared machine.
    // The paired rounds need every side; a run of some benchmarks only leaves them out.
    const bool subset = std::any_of(argv + 1, argv + argc, [](const char *arg) {
        return std::strncmp(arg, "--benchmark_filter", 18) == 0;
    });
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool alike = likeWithLike();
    const char *ways[] = {"closed connections", "kept-alive connections"};
    const char *functions[] = {"BM_BareQNetworkAccessManager", "BM_HandWrittenQtClient", "BM_ManagerStack"};
    double ratios[2][2] = {}, cpuRatios[2][2] = {}; // [way][floor: bare, hand-written]
    for (int way : {Closed, KeptAlive}) {
        const std::string arg = "/kept_alive:" + std::to_string(way);
        double wall[3], cpu[3];
        for (int side : {Bare, Hand, Stack}) {
            wall[side] = reporter.medians[functions[side] + arg];
            cpu[side] = reporter.cpuMedians[functions[side] + arg];
        }
        for (int floor : {Bare, Hand}) {
            ratios[way][floor] = wall[floor] > 0 ? wall[Stack] / wall[floor] : 0;
            cpuRatios[way][floor] = cpu[floor] > 0 ? cpu[Stack] / cpu[floor] : 0;
        }
        std::printf("%s: per request (median) bare %.1f us, hand-written %.1f us, manager stack %.1f us; main thread "
                    "CPU bare %.1f us, hand-written %.1f us, manager stack %.1f us\n",
                    ways[way], wall[Bare], wall[Hand], wall[Stack], cpu[Bare], cpu[Hand], cpu[Stack]);
    }
    constexpr int kRounds = 360, kPerBlock = 100;
    Paired paired[2];
    for (int way : {Closed, KeptAlive})
        if (!subset)
            paired[way] = pairedRounds(Way(way), kRounds, kPerBlock);
    // Idle kept connections are closed before the services stop.
    fd::NetworkAccess::manager()->clearConnectionCache();
    bareManager.clearConnectionCache();
    handManager.clearConnectionCache();
    for (int way : {Closed, KeptAlive})
        for (int side : {Bare, Hand, Stack})
            if (!subset)
                std::printf("paired rounds, %s, %s: per request main thread user %.1f us, system %.1f us, context "
                            "switches %.2f\n",
                            ways[way], kSideNames[side], paired[way].user[side], paired[way].system[side],
                            paired[way].switches[side]);
    for (int floor : {Bare, Hand})
        std::printf("ratio (median, manager stack / %s): closed %.2f, kept alive %.2f; main thread CPU closed %.2f, "
                    "kept alive %.2f%s\n",
                    floor == Bare ? "bare QNetworkAccessManager" : "hand-written Qt client", ratios[Closed][floor],
                    ratios[KeptAlive][floor], cpuRatios[Closed][floor], cpuRatios[KeptAlive][floor],
                    floor == Hand ? " (goal <= 1.03, CPU <= 1.05)" : "");
    for (int floor : {Bare, Hand})
        for (int way : {Closed, KeptAlive})
            if (!subset)
                std::printf("paired rounds (%d, a block of %d requests a side in each), manager stack / %s, %s: wall "
                            "%.3f (95%% interval %.3f-%.3f), main thread CPU %.3f (95%% interval %.3f-%.3f)%s\n",
                            kRounds, kPerBlock,
                            floor == Bare ? "bare QNetworkAccessManager" : "hand-written Qt client", ways[way],
                            paired[way].wall[floor][1], paired[way].wall[floor][0], paired[way].wall[floor][2],
                            paired[way].cpu[floor][1], paired[way].cpu[floor][0], paired[way].cpu[floor][2],
                            floor == Hand ? " (goal <= 1.03, CPU <= 1.05)" : "");
    benchmark::Shutdown();
    if (!paired[Closed].ok || !paired[KeptAlive].ok) {
        std::printf("a request of the paired rounds failed\n");
        return 1;
    }
    if (!alike) {
        std::printf("the sides did not send the same request: the ratios compare unlike work\n");
        return 1;
    }
    return 0;
}
