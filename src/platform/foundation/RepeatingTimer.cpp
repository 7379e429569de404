#include "platform/foundation/RepeatingTimer.h"

#include <cmath>

namespace fd {

namespace {
double g_speed = 1.0;
}

RepeatingTimer::RepeatingTimer(double intervalSeconds, std::function<void()> fn, QObject *parent)
    : QObject(parent), m_interval(intervalSeconds), m_fn(std::move(fn))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The callback may stop, invalidate or even delete this timer; keep what it needs on the stack.
        std::function<void()> fn = m_fn;
        emit fired();
        if (fn)
            fn();
    });
}

RepeatingTimer *RepeatingTimer::scheduled(double intervalSeconds, std::function<void()> fn, QObject *parent)
{
    auto *timer = new RepeatingTimer(intervalSeconds, std::move(fn), parent);
    timer->start();
    return timer;
}

RepeatingTimer::~RepeatingTimer() = default;

void RepeatingTimer::start()
{
    if (!m_valid)
        return;
    m_timer.start(effectiveIntervalMs());
}

void RepeatingTimer::stop()
{
    m_timer.stop();
}

void RepeatingTimer::invalidate()
{
    m_timer.stop();
    m_valid = false;
    m_fn = nullptr;
}

bool RepeatingTimer::isActive() const
{
    return m_timer.isActive();
}

bool RepeatingTimer::isValid() const
{
    return m_valid;
}

double RepeatingTimer::interval() const
{
    return m_interval;
}

int RepeatingTimer::effectiveIntervalMs() const
{
    const double ms = m_interval * 1000.0 / g_speed;
    return qMax(1, int(std::lround(ms)));
}

void RepeatingTimer::setSpeedFactorForTests(double factor)
{
    g_speed = factor > 0 ? factor : 1.0;
}

double RepeatingTimer::speedFactor()
{
    return g_speed;
}

} // namespace fd
