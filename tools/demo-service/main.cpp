// tarn-demo-service [--port N]: serves the demo API on 127.0.0.1 and prints the address it listens on. What members
// create is kept in the data folder (TARN_DEMO_DATA, else "tarn-demo" in the user's data directory).
#include "DemoService.h"
#include "DemoStore.h"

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
