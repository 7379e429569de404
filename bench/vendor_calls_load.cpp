// The vendor calls under load: ten notifications and ten look-ups at once through sdk::PaymentNotify against a
// server whose answers never end (chunked; a huge Content-Length; answered right after the request's head, before
// its body) or drip (one byte every two seconds, the head for notifications, the body for look-ups), the process
// pinned to a few cores with busy loops on the same cores. Each run is a process of its own and records its peak
// resident size (VmHWM), what it read from its sockets (rchar), the most the server sent on one connection (the
// system's socket buffers on both sides included), the connections still open once a call had ended (the event loop
// kept from running for up to 2 s after it, so that only a close made before the end counts) and its slowest call.
//   vendor_calls_load [--runs N] [--drip-runs N] [--cpus 0,1] [--busy 3]
// Not a timing benchmark (scripts/bench does not run it): it checks what the calls read and hold, and when they end.
#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentNotify.h"
#include "support/HostileServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using tarn::test::HostileServer;

namespace {

constexpr int kCallsOfEachKind = 10;
const char *const kKinds[] = {"chunked", "huge-length", "right-after-head", "drip"};

std::string chunkOf(const std::string &data)
{
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

HostileServer::Behaviour behaviourOf(const std::string &kind)
{
    return [kind](int fd, HostileServer &s) {
        std::string request;
        if (!(kind == "right-after-head" || kind == "drip" ? HostileServer::readHead(fd, request)
                                                          : HostileServer::readRequest(fd, request)))
            return false;
        const std::string start = "{\"status\":\"QZ00000\",\"data\":{\"amount\":\"1.00\",\"padding\":\"";
        const std::string padding(16 * 1024, 'x');
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        const qint64 endless = qint64(64) << 30;
        if (kind == "chunked") {
            if (s.write(fd, head + "Transfer-Encoding: chunked\r\n\r\n" + chunkOf(start)))
                s.writeEndlessly(fd, chunkOf(padding), endless);
        } else if (kind == "huge-length") {
            if (s.write(fd, head + "Content-Length: 1099511627776\r\n\r\n" + start))
                s.writeEndlessly(fd, padding, endless);
        } else if (kind == "right-after-head") {
            if (s.write(fd, head + "\r\n" + start))
                s.writeEndlessly(fd, padding, endless);
        } else if (request.find("notify.do") != std::string::npos) {
            s.drip(fd, head + "X-Padding: " + std::string(200, ' ') + "\r\nContent-Length: 2\r\n\r\n{}", 2000);
        } else {
            const std::string body = std::string(200, ' ') + "{\"status\":\"QZ00000\"}";
            if (s.write(fd, head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n"))
                s.drip(fd, body, 2000);
        }
        return false;
    };
}

// A field of a /proc/self file ("VmHWM:" of status, "rchar:" of io).
qint64 procField(const char *file, const std::string &field)
{
    std::ifstream in(std::string("/proc/self/") + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + field.size());
    return -1;
}

// One run, in a process of its own: prints "key=value ..." on one line.
int runOnce(const std::string &kind)
{
    int argc = 1;
    char name[] = "vendor_calls_load";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // Room for all the calls' connections at once: a connection the system refuses at first is tried again a
    // second later, which would be the server's delay, not the call's.
    HostileServer server(behaviourOf(kind), 4 * kCallsOfEachKind);
    fd::Settings::set("TARN_PAYMENT_NOTIFY_BASE_URL", server.url().adjusted(QUrl::RemovePath).toString().toUtf8());
    fd::Settings::set("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-bench");

    const int calls = 2 * kCallsOfEachKind;
    int running = calls;
    // Connections beyond the calls still running once a call ended, the event loop kept from running for up to 2 s
    // meanwhile (a close left to it would not happen), and the longest the system took to show the server a close.
    int openAfterEnd = 0;
    qint64 closeSeenAfterUs = 0;
    qint64 slowestMs = 0;
    // What the process reads with read(2) meanwhile: the calls' sockets (the server's threads use recv(2)).
    const qint64 readBefore = procField("io", "rchar:");
    QElapsedTimer clock;
    clock.start();
    QObject context;
    const auto ended = [&](qint64 startedMs) {
        slowestMs = std::max(slowestMs, clock.elapsed() - startedMs);
        --running;
        QElapsedTimer waited;
        waited.start();
        while (server.openConnections() > running && waited.elapsed() < 2000) {
        }
        closeSeenAfterUs = std::max(closeSeenAfterUs, waited.nsecsElapsed() / 1000);
        openAfterEnd = std::max(openAfterEnd, server.openConnections() - running);
        if (running == 0)
            app.quit();
    };
    for (int i = 0; i < kCallsOfEachKind; ++i) {
        const qint64 notifiedAt = clock.elapsed();
        sdk::PaymentNotify::send(sdk::PaymentVendor::WeChat, QStringLiteral("wx%1").arg(i),
                                 [&ended, notifiedAt] { ended(notifiedAt); });
        const qint64 askedAt = clock.elapsed();
        sdk::PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, QStringLiteral("2015120100000000%1").arg(i),
                                        &context, [&ended, askedAt](const QString &) { ended(askedAt); });
    }
    // Only ends a run that hangs.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    const int open = server.openConnections();
    const qint64 read = procField("io", "rchar:") - readBefore;
    std::printf("ended=%d of=%d rss_kb=%lld read=%lld most_sent=%lld open_after_end=%d open_at_last_end=%d "
                "close_seen_us=%lld slowest_ms=%lld\n",
                calls - running, calls, static_cast<long long>(procField("status", "VmHWM:")),
                static_cast<long long>(read), static_cast<long long>(server.mostSentOnAConnection()), openAfterEnd,
                running == 0 ? open : -1, static_cast<long long>(closeSeenAfterUs), static_cast<long long>(slowestMs));
    std::fflush(stdout);
    return running == 0 ? 0 : 1;
}

struct Totals
{
    int runs = 0;
    int failedRuns = 0;
    int callsNotEnded = 0;
    qint64 maxRssKb = 0;
    qint64 mostRead = 0;
    qint64 mostSent = 0;
    int openAfterEnd = 0;
    int runsWithOpen = 0;
    qint64 closeSeenUs = 0;
    qint64 slowestMs = 0;
    int runsOverTotalTime = 0; // with a call that took longer than 10 s
};

std::map<std::string, long long> fieldsOf(const std::string &line)
{
    std::map<std::string, long long> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos)
            fields[word.substr(0, equals)] = std::atoll(word.c_str() + equals + 1);
    }
    return fields;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0)
        return runOnce(argv[2]);

    int runs = 60;
    int dripRuns = 10;
    int busyLoops = 3;
    std::string cpus = "0,1";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (option == "--drip-runs")
            dripRuns = std::atoi(argv[i + 1]);
        else if (option == "--busy")
            busyLoops = std::atoi(argv[i + 1]);
        else if (option == "--cpus")
            cpus = argv[i + 1];
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    std::istringstream list(cpus);
    for (std::string cpu; std::getline(list, cpu, ',');)
        CPU_SET(std::atoi(cpu.c_str()), &set);
    // The runs and the busy loops share these cores.
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
        std::perror("sched_setaffinity");
        return 2;
    }
    std::vector<pid_t> busy;
    for (int i = 0; i < busyLoops; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned spin = 0;
            for (;;)
                spin = spin + 1;
        }
        busy.push_back(pid);
    }

    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';
    std::map<std::string, Totals> totals;
    for (const char *kind : kKinds) {
        const int n = std::strcmp(kind, "drip") == 0 ? dripRuns : runs;
        Totals &t = totals[kind];
        for (int run = 0; run < n; ++run) {
            const std::string command = std::string("'") + self + "' --run " + kind;
            FILE *child = popen(command.c_str(), "r");
            char line[512] = {};
            const bool got = child && std::fgets(line, sizeof line, child) != nullptr;
            const int status = child ? pclose(child) : -1;
            std::printf("%-16s run %2d: %s", kind, run + 1, got ? line : "(no output)\n");
            const std::map<std::string, long long> f = fieldsOf(line);
            ++t.runs;
            if (!got || status != 0)
                ++t.failedRuns;
            t.callsNotEnded += int(f.count("of") ? f.at("of") - f.at("ended") : 2 * kCallsOfEachKind);
            t.maxRssKb = std::max<qint64>(t.maxRssKb, f.count("rss_kb") ? f.at("rss_kb") : 0);
            t.mostRead = std::max<qint64>(t.mostRead, f.count("read") ? f.at("read") : 0);
            t.mostSent = std::max<qint64>(t.mostSent, f.count("most_sent") ? f.at("most_sent") : 0);
            const int open = int((f.count("open_after_end") ? f.at("open_after_end") : 0)
                                 + std::max(0LL, f.count("open_at_last_end") ? f.at("open_at_last_end") : 0));
            t.openAfterEnd += open;
            t.runsWithOpen += open > 0 ? 1 : 0;
            t.closeSeenUs = std::max<qint64>(t.closeSeenUs, f.count("close_seen_us") ? f.at("close_seen_us") : 0);
            const qint64 slowest = f.count("slowest_ms") ? f.at("slowest_ms") : 0;
            t.slowestMs = std::max(t.slowestMs, slowest);
            t.runsOverTotalTime += slowest > 10000 ? 1 : 0;
        }
    }
    for (const pid_t pid : busy)
        kill(pid, SIGKILL);
    for (const pid_t pid : busy)
        waitpid(pid, nullptr, 0);

    std::printf("\n%d busy loops, cpus %s; %d calls a run (%d notifications, %d look-ups at once)\n", busyLoops,
                cpus.c_str(), 2 * kCallsOfEachKind, kCallsOfEachKind, kCallsOfEachKind);
    std::printf("| kind | runs | failed runs | calls not ended | max RSS | most read by a run's 20 calls "
                "| max sent per connection | connections open after their call ended (runs) "
                "| longest until the server saw a close | slowest call (runs over 10 s) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    int failed = 0;
    for (const char *kind : kKinds) {
        const Totals &t = totals[kind];
        std::printf("| %s | %d | %d | %d | %.1f MB | %.0f KB | %.2f MB | %d (%d) | %.1f ms | %.3f s (%d) |\n", kind,
                    t.runs, t.failedRuns, t.callsNotEnded, double(t.maxRssKb) / 1024, double(t.mostRead) / 1024,
                    double(t.mostSent) / (1024 * 1024), t.openAfterEnd, t.runsWithOpen, double(t.closeSeenUs) / 1000,
                    double(t.slowestMs) / 1000, t.runsOverTotalTime);
        failed += t.failedRuns + t.callsNotEnded + t.openAfterEnd + t.runsOverTotalTime;
    }
    return failed == 0 ? 0 : 1;
}
