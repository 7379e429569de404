/*
 * Test helpers that pump the event loop, plus start hooks and gtest printers. waitUntil polls its
 * condition between short event-loop turns until a deadline; settle repeats turns until one
 * delivers nothing, counted by an event filter on the application. Start hooks are kept in one
 * list and run in the order they were added.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

namespace tarn::test {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents alone leaves deleteLater's deletions pending, so they are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

namespace {
// Counts the events delivered to objects of the main thread.
class EventCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};
} // namespace

void settle(int ceilingMs)
{
    EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QDeadlineTimer ceiling(ceilingMs);
    bool settled = false;
    while (!settled && !ceiling.hasExpired()) {
        // Reset every turn: only a turn that delivers zero events ends the loop.
        counter.count = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settled = counter.count == 0;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    if (!settled)
        ADD_FAILURE() << "the event loop did not settle within " << ceilingMs << " ms";
}

static std::vector<std::function<void()>> &hooks()
{
    // A function-local static, so hooks added from other files' static initialisers find the list
    // already built.
    static std::vector<std::function<void()>> list;
    return list;
}

void addStartHook(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void runStartHooks()
{
    for (auto &hook : hooks())
        hook();
}

} // namespace tarn::test

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}
