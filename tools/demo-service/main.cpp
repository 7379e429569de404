// tarn-demo-service [--port N]: serves the demo API on 127.0.0.1 and prints the address it listens on. What members
// create is kept in the data folder (TARN_DEMO_DATA, else "tarn-demo" in the user's data directory). Paid orders
// move on every TARN_DEMO_PACE seconds (default 120; 0: only on command).
#include "DemoService.h"
#include "DemoStore.h"
#include "OrderPace.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <cstdlib>

int main(int argc, char **argv)
{
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
            return 2;
        }
    }
    demo::DemoService service;
    if (!service.store().isOpen()) {
        std::fprintf(stderr, "cannot open the demo database in %s\n", qPrintable(service.store().folder()));
        return 1;
    }
    std::fprintf(stderr, "demo data in %s\n", qPrintable(service.store().folder()));
    demo::registerAll(service);
    const int pace = demo::OrderPace::secondsFromEnvironment();
    demo::OrderPace mover(service, pace);
    std::fprintf(stderr, pace > 0 ? "orders move on every %d s\n" : "orders move on command only\n", pace);
    const bool ok = service.listen("127.0.0.1", port, [](int bound) {
        std::printf("http://127.0.0.1:%d\n", bound);
        std::fflush(stdout);
    });
    if (!ok) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
