// A form POST through the whole manager stack (parameters, validation, common parameters, cookie upkeep,
// request building, proxy, envelope check, callbacks) to the fake service on loopback, against the same
// request sent directly with QNetworkAccessManager. Both sides send the same bytes (the bare side holds the same
// cookies and checks its headers and body against the stack's) through one manager for the process each. Measured
// twice: against the fake service, which closes each connection after its answer (both sides open one connection
// per request), and against a service that keeps connections alive (both sides send on the one connection).
// Prints, for each way, the ratio of the medians and, since wall time on loopback is noisy, the main thread's CPU
// time of each side; the ratios of both ways last.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/AIFRequestGenerator.h"
#include "net/RTAPIBaseManager.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/NetworkAccess.h"
#include "support/FakeService.h"

namespace {

using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

// The same answer from a service that keeps each connection for the next request; counts the requests and
// those sent on the connection of the one before.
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

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::size_t m_count = 0, m_reused = 0;
    int m_lastPort = -1;
};

enum Way { Closed = 0, KeptAlive = 1 };

FakeService *g_service = nullptr;
KeptAliveService *g_keptService = nullptr;
QNetworkAccessManager *g_bareManager = nullptr;
std::size_t g_keptBare[2] = {}, g_keptStack[2] = {}; // kept-alive way: requests, on the connection before

// Points the stack (and the bare request built from it) at the way's service.
void useWay(const benchmark::State &state)
{
    const QString url = state.range(0) == KeptAlive ? g_keptService->baseUrl() : g_service->baseUrl();
    qputenv("TARN_API_BASE_URL", url.toUtf8());
}

void noteKept(std::pair<std::size_t, std::size_t> before, std::size_t (&into)[2])
{
    const auto after = g_keptService->counts();
    into[0] += after.first - before.first;
    into[1] += after.second - before.second;
}
RecordedRequest g_lastBare, g_lastStack; // the last request of each side as the service saw it
std::size_t g_bareSent = 0, g_stackSent = 0;
std::size_t g_bareReused = 0, g_stackReused = 0; // requests sent on the connection of the one before

// The requests this side sent since `from`: how many, how many on the connection of the one before, the last.
void noteRequests(qsizetype from, std::size_t &sent, std::size_t &reused, RecordedRequest &last)
{
    const std::vector<RecordedRequest> all = g_service->requests("member/login.do");
    sent += all.size() - static_cast<std::size_t>(from);
    for (auto i = static_cast<std::size_t>(from) + 1; i < all.size(); ++i)
        reused += all[i].header("REMOTE_PORT") == all[i - 1].header("REMOTE_PORT") ? 1 : 0;
    if (!all.empty())
        last = all.back();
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

void BM_BareQNetworkAccessManager(benchmark::State &state)
{
    useWay(state);
    // One manager for the process, as the stack has, so both sides keep their connection across runs.
    QNetworkAccessManager &nam = *g_bareManager;
    // The very request the stack sends (URL with the common parameters, form body, headers), built once.
    const AIFURLRequest request =
        AIFRequestGenerator::sharedInstance()->generatePOSTRequestWithServiceIdentifier("TNServiceTarn", kParams,
                                                                                        "member/login.do");
    // The cookies the stack sends with it (the device token), in a plain jar.
    if (!nam.cookieJar()->property("filled").toBool()) {
        auto *jar = new QNetworkCookieJar(&nam);
        const QUrl url = request.networkRequest().url();
        for (const QNetworkCookie &cookie : fd::CookieStore::instance()->cookiesForUrl(url))
            jar->setCookiesFromUrl({cookie}, url);
        jar->setProperty("filled", true);
        nam.setCookieJar(jar);
    }
    const int sentBefore = g_service->count("member/login.do");
    const auto keptBefore = g_keptService->counts();
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply *reply = nam.post(request.networkRequest(), request.httpBody());
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError || body.isEmpty())
            state.SkipWithError("bare request failed");
        reply->deleteLater();
        benchmark::DoNotOptimize(body);
    }
    if (state.range(0) == KeptAlive)
        noteKept(keptBefore, g_keptBare);
    else
        noteRequests(sentBefore, g_bareSent, g_bareReused, g_lastBare);
}

void BM_ManagerStack(benchmark::State &state)
{
    Owner owner;
    auto manager = std::make_shared<LoginManager>();
    manager->setDelegate(&owner);
    manager->setParamSource(&owner);
    manager->setValidator(&owner);
    useWay(state);
    const int sentBefore = g_service->count("member/login.do");
    const auto keptBefore = g_keptService->counts();
    for (auto _ : state) {
        QEventLoop loop;
        owner.loop = &loop;
        owner.ok = false;
        if (manager->loadData() == 0)
            state.SkipWithError("nothing was sent");
        loop.exec();
        if (!owner.ok)
            state.SkipWithError("stack request failed");
        benchmark::DoNotOptimize(manager->fetchedJson());
    }
    if (state.range(0) == KeptAlive)
        noteKept(keptBefore, g_keptStack);
    else
        noteRequests(sentBefore, g_stackSent, g_stackReused, g_lastStack);
}

BENCHMARK(BM_BareQNetworkAccessManager)->ArgName("kept_alive")->Arg(Closed)->Arg(KeptAlive)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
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

// Whether both sides sent the same headers and as many bytes (the query's time stamp may differ in value only).
void printLikeWithLike()
{
    if (g_lastBare.path.isEmpty() || g_lastStack.path.isEmpty())
        return;
    const bool sameHeaders = sentHeaders(g_lastBare) == sentHeaders(g_lastStack);
    const bool sameSizes =
        g_lastBare.body.size() == g_lastStack.body.size() && g_lastBare.rawQuery.size() == g_lastStack.rawQuery.size();
    std::printf("like with like (bare / stack): headers %s (%lld), query %lld / %lld bytes, body %lld / %lld bytes, "
                "requests on a kept connection %zu of %zu / %zu of %zu\n",
                sameHeaders ? "identical" : "DIFFER", static_cast<long long>(sentHeaders(g_lastStack).size()),
                static_cast<long long>(g_lastBare.rawQuery.size()), static_cast<long long>(g_lastStack.rawQuery.size()),
                static_cast<long long>(g_lastBare.body.size()), static_cast<long long>(g_lastStack.body.size()),
                g_bareReused, g_bareSent, g_stackReused, g_stackSent);
    if (!sameHeaders || !sameSizes) {
        for (const auto &h : g_lastBare.headers)
            std::printf("  bare  %s: %s\n", h.first.constData(), h.second.constData());
        for (const auto &h : g_lastStack.headers)
            std::printf("  stack %s: %s\n", h.first.constData(), h.second.constData());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("TARN_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    FakeService service;
    g_service = &service;
    const Reply answer = Reply::ok(QVariantMap{{"id", "M1"}, {"phone", "13800138000"}, {"userType", "SHIPPER"}});
    service.on("member/login.do", answer);
    KeptAliveService keptService(answer.body);
    g_keptService = &keptService;
    QNetworkAccessManager bareManager;
    g_bareManager = &bareManager;
    qputenv("TARN_API_BASE_URL", service.baseUrl().toUtf8());

    // The two sides' runs interleaved, so that both meet the same load of a shared machine.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printLikeWithLike();
    std::printf("kept-alive service: requests on the connection of the one before: bare %zu of %zu, stack %zu of %zu\n",
                g_keptBare[1], g_keptBare[0], g_keptStack[1], g_keptStack[0]);
    const char *ways[] = {"closed connections", "kept-alive connections"};
    double ratios[2] = {}, cpuRatios[2] = {};
    for (int way : {Closed, KeptAlive}) {
        const std::string arg = "/kept_alive:" + std::to_string(way);
        const double bare = reporter.medians["BM_BareQNetworkAccessManager" + arg];
        const double stack = reporter.medians["BM_ManagerStack" + arg];
        const double bareCpu = reporter.cpuMedians["BM_BareQNetworkAccessManager" + arg];
        const double stackCpu = reporter.cpuMedians["BM_ManagerStack" + arg];
        ratios[way] = bare > 0 ? stack / bare : 0;
        cpuRatios[way] = bareCpu > 0 ? stackCpu / bareCpu : 0;
        std::printf("%s: per request (median) bare %.1f us, manager stack %.1f us (%.2f); main thread CPU bare %.1f "
                    "us, manager stack %.1f us (%.2f)\n",
                    ways[way], bare, stack, ratios[way], bareCpu, stackCpu, cpuRatios[way]);
    }
    // Idle kept connections are closed before the services stop.
    fd::NetworkAccess::manager()->clearConnectionCache();
    bareManager.clearConnectionCache();
    std::printf("ratio (median, manager stack / bare QNetworkAccessManager): closed %.2f, kept alive %.2f; main thread "
                "CPU closed %.2f, kept alive %.2f (goal <= 1.03, CPU <= 1.05)\n",
                ratios[Closed], ratios[KeptAlive], cpuRatios[Closed], cpuRatios[KeptAlive]);
    benchmark::Shutdown();
    return 0;
}
