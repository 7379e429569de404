// Answers a second from the demo service on one kept-alive connection. The service sends an answer's headers and
// body as two writes; without TCP_NODELAY the body waits for the client's delayed acknowledgement (about 40 ms).
// "nodelay:1" is the service as it runs; "nodelay:0" clears the option on the service's end of the connection,
// to show what each answer cost without it. Prints answers/second (wall time) as items_per_second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "DemoService.h"

namespace {

// The service's end of the client's connection (the service runs in this process); -1 when not found.
int servedEnd(int port, int clientPort)
{
    for (const QString &entry : QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const int fd = entry.toInt();
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) == 0 && local.sin_family == AF_INET
            && ntohs(local.sin_port) == port && ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) == 0
            && ntohs(peer.sin_port) == clientPort)
            return fd;
    }
    return -1;
}

void KeptAliveAnswers(benchmark::State &state)
{
    demo::InProcess demo;
    const int port = demo.baseUrl().section(':', -1).toInt();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true); // the client's own writes go out at once (as Qt's do): only the service is measured
    const httplib::Params form{{"keys", "tarn_tel_hotline"}};
    if (!client.Post("/conf/multiGet.do", form)) {
        state.SkipWithError("no answer");
        return;
    }
    if (state.range(0) == 0) {
        // The client's end is the one socket here whose peer is the service.
        int clientPort = -1;
        for (const QString &entry : QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
            const int fd = entry.toInt();
            sockaddr_in peer{};
            socklen_t size = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) == 0 && peer.sin_family == AF_INET
                && ntohs(peer.sin_port) == port) {
                sockaddr_in local{};
                socklen_t localSize = sizeof local;
                ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize);
                clientPort = ntohs(local.sin_port);
            }
        }
        const int served = servedEnd(port, clientPort);
        if (served < 0) {
            state.SkipWithError("the service's end of the connection was not found");
            return;
        }
        int off = 0;
        ::setsockopt(served, IPPROTO_TCP, TCP_NODELAY, &off, sizeof off);
    }
    for (auto _ : state) {
        auto result = client.Post("/conf/multiGet.do", form);
        if (!result || result->status != 200) {
            state.SkipWithError("no answer");
            return;
        }
        benchmark::DoNotOptimize(result->body.size());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(KeptAliveAnswers)->ArgName("nodelay")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
