#pragma once
// The heap the process holds, in all its threads, and its growth since a start at its highest: what a test of a
// bound reads to tell that nothing piles up while the main thread is busy.
#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define TARN_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_HEAP_ASAN 1
#endif
#endif
#ifdef TARN_HEAP_ASAN
// The sanitizer's allocator counts what is held (GCC ships no header for it; its runtime has the function).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

namespace tarn::test {

inline qint64 heapInUse()
{
#ifdef TARN_HEAP_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

struct HeapPeak
{
    qint64 before = heapInUse();
    qint64 peak = 0;
    void measure() { peak = qMax(peak, heapInUse() - before); }
};

// Keeps the main thread busy, not running its loop, while a server sends (once it has begun; `sent` counts what it
// sent): until the process has grown past `limit`, or the server has been held up a while (nothing is read any
// more), or a ceiling well below a server's own write time-out. The ceilings only end the busy spell; nothing here is
// timed. Answers whether the server began to send.
inline bool busyWhileServerSends(const std::function<qint64()> &sent, HeapPeak &heap, qint64 limit)
{
    QDeadlineTimer firstBytes(30000);
    while (sent() == 0 && !firstBytes.hasExpired())
        heap.measure();
    if (sent() == 0)
        return false;
    QDeadlineTimer ceiling(4000);
    QDeadlineTimer quiet(500);
    qint64 streamed = -1;
    while (heap.peak <= limit && !ceiling.hasExpired()) {
        heap.measure();
        const qint64 now = sent();
        if (now != streamed) {
            streamed = now;
            quiet.setRemainingTime(500);
        } else if (quiet.hasExpired()) {
            break;
        }
    }
    return true;
}

} // namespace tarn::test
