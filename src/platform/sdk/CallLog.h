#pragma once
// One ordered record of every call made into the vendors' libraries, for tests and diagnostics.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace sdk {

struct CallRecord
{
    QString call;     // "<Class>.<operation>", e.g. "WXApi.registerApp"
    QVariantMap args; // what the call was given, never a payment's signed text or result data
};

class CallLog : public QObject
{
    Q_OBJECT
public:
    // The newest records kept: a push is recorded as it arrives, and a server may send without end.
    static constexpr int kMaxEntries = 1000;

    static CallLog &instance();

    void record(const QString &call, const QVariantMap &args = {});

    QList<CallRecord> entries() const;
    // The call names, oldest first.
    QStringList calls() const;
    // The records of one call, oldest first.
    QList<CallRecord> entriesOf(const QString &call) const;
    int count(const QString &call) const;
    // Position of the first record of `call`, -1 when there is none.
    int indexOf(const QString &call) const;
    // The latest record of `call`; an empty record when there is none.
    CallRecord last(const QString &call) const;
    void clear();

signals:
    void recorded(const QString &call);

private:
    CallLog() = default;
    mutable QMutex m_mutex;
    QList<CallRecord> m_entries;
};

} // namespace sdk
