/*
 * Runs one background thread that wakes every second and, while holding the service lock, moves on
 * each paid order whose last move is at least the pace old. The constructor starts the thread and
 * the destructor stops it. Both use m_lock, m_stop and m_wake: the destructor sets m_stop under
 * the lock, wakes the thread and joins it. tick can also be called directly, and then it does the
 * same work on the caller's thread.
 */
#include "OrderPace.h"

#include <QDateTime>

#include "DemoService.h"
#include "DemoStore.h"
#include "OrderProgress.h"

namespace demo {

int OrderPace::secondsFromEnvironment()
{
    bool ok = false;
    // A value that is not a number, or that is negative, falls back to kDefaultSeconds. 0 is kept
    // and turns the pace off.
    const int seconds = qEnvironmentVariable("TARN_DEMO_PACE").trimmed().toInt(&ok);
    return ok && seconds >= 0 ? seconds : kDefaultSeconds;
}

OrderPace::OrderPace(DemoService &service, int paceSeconds)
    : m_service(service), m_seconds(paceSeconds), m_startedMs(QDateTime::currentMSecsSinceEpoch())
{
    // No thread is started here, so m_thread stays unjoinable and the destructor skips the join.
    if (m_seconds <= 0)
        return;
    m_thread = std::thread([this] {
        std::unique_lock guard(m_lock);
        while (!m_stop) {
            // The predicate makes the wait end early once the destructor sets m_stop. Otherwise
            // the thread wakes after one second and ticks.
            m_wake.wait_for(guard, std::chrono::seconds(1), [this] { return m_stop; });
            if (m_stop)
                break;
            // m_lock is released during tick so that the destructor can set m_stop meanwhile. The
            // loop then exits after that tick.
            guard.unlock();
            tick();
            guard.lock();
        }
    });
}

OrderPace::~OrderPace()
{
    {
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

int OrderPace::tick()
{
    if (m_seconds <= 0)
        return 0;
    std::lock_guard guard(m_service.lock());
    Store &store = m_service.store();
    // For example, a pace of 120 s gives due = now − 120000 ms. An order qualifies when its last
    // move, or its order time if it has no trace row, is at or before due. It must also have a
    // payment created after this pace started.
    const qint64 due = QDateTime::currentMSecsSinceEpoch() - qint64(m_seconds) * 1000;
    // Only orders paid since the pace started: the seeded ones keep the status the README promises.
    const QList<QVariantMap> rows = store.select(
        QStringLiteral("SELECT o.id AS id FROM orders o LEFT JOIN order_traces t ON t.order_id = o.id"
                       " WHERE o.outer_status IN (?, ?) AND COALESCE(t.moved, o.order_time) <= ?"
                       " AND o.id IN (SELECT order_id FROM payments WHERE state = 'paid' AND created >= ?)"),
        {progress::kWaitLoad, progress::kShipping, due, m_startedMs});
    int moved = 0;
    for (const QVariantMap &row : rows)
        moved += progress::advanceOrder(store, row.value(QStringLiteral("id")).toString()).ok ? 1 : 0;
    return moved;
}

} // namespace demo
