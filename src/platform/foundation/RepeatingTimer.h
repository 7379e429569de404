#pragma once
// A repeating timer on the main event loop with an interval in seconds, like the one-second countdowns. Started
// while a test has set the clock (fd::Clock), it is driven by the clock's moves instead of the event loop.
#include <QObject>
#include <QTimer>
#include <functional>

namespace fd {

class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    // A stopped timer; `fn` runs on every tick.
    RepeatingTimer(double intervalSeconds, std::function<void()> fn, QObject *parent = nullptr);
    // Makes a timer and starts it at once.
    static RepeatingTimer *scheduled(double intervalSeconds, std::function<void()> fn, QObject *parent = nullptr);
    ~RepeatingTimer() override;

    // Starts (or restarts) ticking; does nothing after invalidate().
    void start();
    // Stops ticking; start() resumes.
    void stop();
    // Stops for good and drops the callback; the timer cannot be started again.
    void invalidate();
    bool isActive() const;
    bool isValid() const;
    double interval() const;
    // Takes effect at the next start().
    void setInterval(double seconds) { m_interval = seconds; }
    // Milliseconds until the next tick; -1 when not ticking.
    qint64 remainingMs() const;
    // The real interval in milliseconds after the speed factor.
    int effectiveIntervalMs() const;

    // Tests: every timer made or started afterwards ticks `factor` times faster (1 = real time).
    static void setSpeedFactorForTests(double factor);
    static double speedFactor();

signals:
    void fired();

private:
    friend class Clock;
    void tick();
    // The driven timer due first by `untilMs`, or nullptr.
    static RepeatingTimer *nextDrivenDue(qint64 untilMs);
    qint64 drivenDueMs() const { return m_dueMs; }
    void fireDriven();
    // Hands every driven timer back to the event loop.
    static void releaseDriven();
    void setDriven(bool driven);

    QTimer m_timer;
    bool m_driven = false;
    qint64 m_dueMs = 0;
    double m_interval;
    std::function<void()> m_fn;
    bool m_valid = true;
};

} // namespace fd
