/*
 * Wraps a QTimer with an interval in seconds and a callback, and both paths end in tick(), which
 * emits fired() and then runs the callback. When a test has set Clock, start() does not run the
 * QTimer. It puts the timer on a shared list with a due time in clock milliseconds instead. The
 * private nextDrivenDue, fireDriven and releaseDriven, open to Clock as a friend, pick the
 * earliest due timer, fire it, or hand every listed timer back to its QTimer. The speed factor
 * scales only the QTimer interval.
 */
#include "platform/foundation/RepeatingTimer.h"

#include <QList>
#include <cmath>

#include "platform/foundation/Clock.h"

namespace fd {

namespace {
// Shared by every timer. It divides the interval in effectiveIntervalMs and is kept above zero by
// setSpeedFactorForTests.
double g_speed = 1.0;
// Timers driven by a set clock, in the order they were started.
QList<RepeatingTimer *> &driven()
{
    // A timer is on this list exactly while its m_driven is true, because only setDriven changes
    // either one.
    static QList<RepeatingTimer *> list;
    return list;
}
qint64 drivenIntervalMs(double seconds)
{
    // For example, 0.25 s gives 250 ms, and 0.0004 s rounds to 0 and becomes 1. The floor of 1
    // means every driven firing moves the due time forward.
    return qMax<qint64>(1, std::llround(seconds * 1000.0));
}
} // namespace

RepeatingTimer::RepeatingTimer(double intervalSeconds, std::function<void()> fn, QObject *parent)
    : QObject(parent), m_interval(intervalSeconds), m_fn(std::move(fn))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void RepeatingTimer::tick()
{
    // The callback may stop, invalidate or even delete this timer; keep what it needs on the stack.
    std::function<void()> fn = m_fn;
    emit fired();
    if (fn)
        fn();
}

void RepeatingTimer::setDriven(bool on)
{
    // The early return keeps a timer from being listed twice.
    if (on == m_driven)
        return;
    m_driven = on;
    if (on)
        driven().append(this);
    else
        driven().removeAll(this);
}

RepeatingTimer *RepeatingTimer::nextDrivenDue(qint64 untilMs)
{
    RepeatingTimer *first = nullptr;
    // The strict < keeps the earlier-started timer on a tie, so two timers due at 1000 fire in
    // start order.
    for (RepeatingTimer *t : driven())
        if (t->m_dueMs <= untilMs && (!first || t->m_dueMs < first->m_dueMs))
            first = t;
    return first;
}

void RepeatingTimer::fireDriven()
{
    // The due time moves on from the old due time, not from the clock, so 1000 with a 1 s interval
    // becomes 2000 with no drift. It moves before tick() so a callback that calls start() or
    // stop() has the last word.
    m_dueMs += drivenIntervalMs(m_interval);
    tick();
}

void RepeatingTimer::releaseDriven()
{
    // Copied because setDriven(false) removes entries from the list during the loop.
    const QList<RepeatingTimer *> list = driven();
    for (RepeatingTimer *t : list) {
        t->setDriven(false);
        t->m_timer.start(t->effectiveIntervalMs());
    }
}

RepeatingTimer *RepeatingTimer::scheduled(double intervalSeconds, std::function<void()> fn, QObject *parent)
{
    auto *timer = new RepeatingTimer(intervalSeconds, std::move(fn), parent);
    timer->start();
    return timer;
}

RepeatingTimer::~RepeatingTimer()
{
    // Leaves the list so no pointer to a destroyed timer stays on it.
    setDriven(false);
}

void RepeatingTimer::start()
{
    if (!m_valid)
        return;
    if (Clock::isSetForTesting()) {
        // Only one mechanism may tick. Driven due times use the plain interval, without the speed
        // factor.
        m_timer.stop();
        m_dueMs = Clock::msecsSinceEpoch() + drivenIntervalMs(m_interval);
        setDriven(true);
        return;
    }
    setDriven(false);
    m_timer.start(effectiveIntervalMs());
}

void RepeatingTimer::stop()
{
    m_timer.stop();
    setDriven(false);
}

void RepeatingTimer::invalidate()
{
    stop();
    m_valid = false;
    m_fn = nullptr;
}

bool RepeatingTimer::isActive() const
{
    return m_driven || m_timer.isActive();
}

qint64 RepeatingTimer::remainingMs() const
{
    // Clamped at 0 when the clock has passed the due time.
    if (m_driven)
        return qMax<qint64>(0, m_dueMs - Clock::msecsSinceEpoch());
    return m_timer.isActive() ? m_timer.remainingTime() : -1;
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
    // For example, 1 s at speed 4 gives 250 ms.
    return qMax(1, int(std::lround(ms)));
}

void RepeatingTimer::setSpeedFactorForTests(double factor)
{
    // A zero or negative factor falls back to 1, so the division never uses zero.
    g_speed = factor > 0 ? factor : 1.0;
}

double RepeatingTimer::speedFactor()
{
    return g_speed;
}

} // namespace fd

#include "moc_RepeatingTimer.cpp"
