#pragma once
// What a server could send to the process while its main thread was busy. A test of a read-ahead bound keeps the
// main thread from its loop until the server is held up (nothing it sends is taken any more) and reads what it sent
// meanwhile. With the bound the server is held up once the bound and the kernel's socket buffers are full; without
// it Qt's network thread goes on taking what comes and the server is never held up, however slowly the process runs,
// so a slow (sanitized, loaded) run cannot pass with the fault.
#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>

namespace tarn::test {

struct HeldUp
{
    bool began = false;  // the server began to send
    bool heldUp = false; // and then could send nothing more, before it had sent `limit`
    qint64 sent = 0;     // what it sent from the call on
};

// Busy, not running the main thread's loop: until the server has begun to send (`sent` counts what it sent from the
// call on), then until it has sent nothing more for `quietMs` in a row (held up), or more than `limit`, or the
// ceiling passed (kept below a server's own write time-out). The waits only end the spell: nothing here is timed.
inline HeldUp busyUntilServerHeldUp(const std::function<qint64()> &sent, qint64 limit, int quietMs = 1000,
                                    int ceilingMs = 4000)
{
    HeldUp result;
    QDeadlineTimer firstBytes(30000);
    while (sent() == 0 && !firstBytes.hasExpired()) {
    }
    result.sent = sent();
    if (result.sent == 0)
        return result;
    result.began = true;
    QDeadlineTimer ceiling(ceilingMs);
    QDeadlineTimer quiet(quietMs);
    while (result.sent <= limit && !ceiling.hasExpired()) {
        const qint64 now = sent();
        if (now != result.sent) {
            result.sent = now;
            quiet.setRemainingTime(quietMs);
        } else if (quiet.hasExpired()) {
            result.heldUp = true;
            break;
        }
    }
    return result;
}

} // namespace tarn::test
