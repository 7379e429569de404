#pragma once
// The one "now" of the program: every reading of the time (cache age, cookie expiry, request stamps, default dates)
// goes through here, so that a test can set it. A set clock stands still until the test moves it; moving it ticks
// the repeating timers that fall due on the way, one by one, each seeing its own due moment as now.
#include <QDate>
#include <QDateTime>

namespace fd {

class Clock
{
public:
    // Local time of the device.
    static QDateTime now();
    static QDateTime nowUtc();
    static qint64 msecsSinceEpoch();
    static QDate today();

    // Tests: stands the clock still at `moment` (repeating timers started from now on are driven by the clock).
    static void setForTesting(const QDateTime &moment);
    // Tests: moves the clock on by `ms`. A set clock ticks the timers due meanwhile; a running one is shifted.
    static void advanceForTesting(qint64 ms);
    // Tests: the real time again; driven timers go back to the event loop.
    static void resetForTesting();
    static bool isSetForTesting();
};

} // namespace fd
