#pragma once
// What a start-up child of bench_startup reports: the time from the parent's spawn (TARN_BENCH_T0_NS, the
// parent's CLOCK_MONOTONIC in ns) to the end of the first paint pass that shows what `painted` accepts, and the
// resident memory then. It prints "startup <microseconds> <resident KiB>" and ends the process at once, so no
// tear-down is measured.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace startupprobe {

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// VmRSS of this process, in KiB (0 when unknown).
inline long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

class FirstPaint : public QObject
{
public:
    // `painted` is asked, for each widget about to be painted, whether its paint is the one waited for.
    explicit FirstPaint(std::function<bool(QWidget *)> painted) : m_painted(std::move(painted))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && m_painted(static_cast<QWidget *>(watched))) {
            m_seen = true;
            // The paint pass goes on with the widgets after this one: the report waits for its end, ahead of
            // the events of normal priority that were queued meanwhile.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        const long long t0 = std::atoll(qgetenv("TARN_BENCH_T0_NS").constData());
        const long long elapsedUs = t0 > 0 ? (monotonicNs() - t0) / 1000 : -1;
        std::printf("startup %lld %lld\n", elapsedUs, residentKiB());
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    std::function<bool(QWidget *)> m_painted;
    bool m_seen = false;
};

} // namespace startupprobe
