#pragma once
// Orders move on by themselves: every `paceSeconds` an order paid while this pace runs that has been 待装货 or
// 运输中 that long moves one status on (OrderProgress.h), with its trace, message and push. Seeded orders and orders
// paid before a restart keep their status until moved on command. The running service keeps one (TARN_DEMO_PACE,
// default 120 seconds; 0: orders move only on command, scripts/demo-advance).
//   demo::OrderPace pace(service, demo::OrderPace::secondsFromEnvironment());
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace demo {

class DemoService;

class OrderPace {
public:
    static constexpr int kDefaultSeconds = 120;
    // TARN_DEMO_PACE when it is a whole number of seconds (0 or more), else kDefaultSeconds.
    static int secondsFromEnvironment();

    // Starts moving orders of `service` (nothing when paceSeconds is 0 or less).
    OrderPace(DemoService &service, int paceSeconds);
    // Stops; a move under way finishes first.
    ~OrderPace();
    OrderPace(const OrderPace &) = delete;
    OrderPace &operator=(const OrderPace &) = delete;

    // Moves every order whose time has come; answers how many moved (the thread calls it every second).
    int tick();

private:
    DemoService &m_service;
    int m_seconds;
    qint64 m_startedMs;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace demo
