#include "platform/foundation/Clock.h"

#include "platform/foundation/RepeatingTimer.h"

namespace fd {

namespace {
struct State
{
    bool set = false;
    qint64 setMs = 0;    // the moment a set clock stands at
    qint64 offsetMs = 0; // shift of a running clock
};
State &state()
{
    static State s;
    return s;
}
} // namespace

qint64 Clock::msecsSinceEpoch()
{
    const State &s = state();
    return s.set ? s.setMs : QDateTime::currentMSecsSinceEpoch() + s.offsetMs;
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch());
}

QDateTime Clock::nowUtc()
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch(), Qt::UTC);
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setForTesting(const QDateTime &moment)
{
    State &s = state();
    s.set = true;
    s.setMs = moment.toMSecsSinceEpoch();
}

void Clock::advanceForTesting(qint64 ms)
{
    State &s = state();
    if (!s.set) {
        s.offsetMs += ms;
        return;
    }
    const qint64 target = s.setMs + qMax<qint64>(0, ms);
    // Each due tick runs at its own moment; a tick may start, stop or delete timers.
    while (RepeatingTimer *due = RepeatingTimer::nextDrivenDue(target)) {
        s.setMs = qMax(s.setMs, due->drivenDueMs());
        due->fireDriven();
    }
    s.setMs = target;
}

void Clock::resetForTesting()
{
    State &s = state();
    s = State();
    RepeatingTimer::releaseDriven();
}

bool Clock::isSetForTesting()
{
    return state().set;
}

} // namespace fd
