/*
 * Keeps a bounded, mutex-guarded list of call records. record appends under the lock, drops the
 * oldest record past kMaxEntries, and then emits recorded outside the lock. Every query copies or
 * scans the list under that same lock.
 */
#include "platform/sdk/CallLog.h"

#include <QMutexLocker>

namespace sdk {

CallLog &CallLog::instance()
{
    static CallLog *log = new CallLog; // lives for the process
    return *log;
}

void CallLog::record(const QString &call, const QVariantMap &args)
{
    {
        QMutexLocker lock(&m_mutex);
        m_entries.append({call, args});
        if (m_entries.size() > kMaxEntries)
            m_entries.removeFirst();
    }
    // Emitted after the lock is released, so a slot that reads the log does not try to take the
    // non-recursive mutex a second time.
    emit recorded(call);
}

QList<CallRecord> CallLog::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList CallLog::calls() const
{
    QMutexLocker lock(&m_mutex);
    QStringList names;
    for (const auto &e : m_entries)
        names.append(e.call);
    return names;
}

QList<CallRecord> CallLog::entriesOf(const QString &call) const
{
    QMutexLocker lock(&m_mutex);
    QList<CallRecord> out;
    for (const auto &e : m_entries)
        if (e.call == call)
            out.append(e);
    return out;
}

// count and last go through entriesOf, which takes the lock itself, so they must not hold it here.
int CallLog::count(const QString &call) const
{
    return entriesOf(call).size();
}

int CallLog::indexOf(const QString &call) const
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].call == call)
            return i;
    return -1;
}

CallRecord CallLog::last(const QString &call) const
{
    const auto all = entriesOf(call);
    return all.isEmpty() ? CallRecord{} : all.last();
}

void CallLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace sdk

#include "moc_CallLog.cpp"
