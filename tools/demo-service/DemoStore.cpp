/*
 * Wraps a SQLite database in a data folder, with one Qt SQL connection for each calling thread.
 * Each connection is named from a per-store random prefix plus the thread id, and the names are
 * remembered so the destructor can remove them. exec(), select(), value() and transaction() all
 * run on the current thread's connection and record failures in lastError() under m_namesLock. The
 * constructor makes the folder, opens the first connection, turns on foreign keys and applies each
 * schema part not yet recorded in schema_parts.
 */
#include "DemoStore.h"

#include <QDir>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cstdio>

#include "DemoSchema.h"

namespace demo {

QString Store::jsonText(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

QVariantMap Store::jsonMap(const QVariant &text) { return QJsonDocument::fromJson(text.toByteArray()).toVariant().toMap(); }

QString Store::defaultFolder()
{
    const QString set = qEnvironmentVariable("TARN_DEMO_DATA");
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tarn-demo");
}

// The random prefix makes connection names unique per Store, so two stores in one process, as in
// tests, never share a connection.
Store::Store(const QString &folder)
    : m_folder(folder), m_prefix(QStringLiteral("demo-store-%1-").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
    // On either failure the store stays closed (isOpen() is false) and no schema is applied.
    if (!QDir().mkpath(folder)) {
        m_lastError = QStringLiteral("cannot make the data folder %1").arg(folder);
        std::fprintf(stderr, "%s\n", qPrintable(m_lastError));
        return;
    }
    m_path = QDir(folder).filePath(QStringLiteral("demo.sqlite"));
    QSqlDatabase db = QSqlDatabase::database(connectionName());
    m_open = db.isOpen();
    if (!m_open) {
        m_lastError = db.lastError().text();
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(m_path), qPrintable(m_lastError));
        return;
    }
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    applySchema();
}

QString Store::lastError() const
{
    QMutexLocker guard(&m_namesLock);
    return m_lastError;
}

void Store::setError(const QString &error)
{
    QMutexLocker guard(&m_namesLock);
    m_lastError = error;
}

Store::~Store()
{
    QMutexLocker guard(&m_namesLock);
    for (const QString &name : std::as_const(m_connectionNames))
        QSqlDatabase::removeDatabase(name);
}

QString Store::connectionName()
{
    // A connection belongs to the thread that made it.
    const QString name = m_prefix + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    // The busy timeout makes a connection wait up to 5000 ms for another thread's lock instead of
    // failing at once.
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
        QMutexLocker guard(&m_namesLock);
        m_connectionNames.insert(name);
    }
    return name;
}

bool Store::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    if (!query.prepare(sql)) {
        setError(query.lastError().text());
        return false;
    }
    // Values bind in order to the ? placeholders, one per placeholder.
    for (const QVariant &param : params)
        query.addBindValue(param);
    if (!query.exec()) {
        setError(query.lastError().text());
        return false;
    }
    return true;
}

QList<QVariantMap> Store::select(const QString &sql, const QVariantList &params)
{
    QList<QVariantMap> rows;
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        setError(query.lastError().text());
        return rows;
    }
    for (const QVariant &param : params)
        query.addBindValue(param);
    if (!query.exec()) {
        setError(query.lastError().text());
        return rows;
    }
    // Each row maps column names to values; if a column name repeats in the result, the later
    // value wins.
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows.append(row);
    }
    return rows;
}

QVariant Store::value(const QString &sql, const QVariantList &params)
{
    const QList<QVariantMap> rows = select(sql, params);
    // Example: "SELECT COUNT(*) FROM t" gives one row with one column, and that count comes back;
    // no rows give an invalid QVariant, which toInt() reads as 0.
    if (rows.isEmpty() || rows.first().isEmpty())
        return {};
    return rows.first().constBegin().value();
}

bool Store::transaction(const std::function<bool()> &work)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName());
    if (!db.transaction()) {
        setError(db.lastError().text());
        return false;
    }
    // Work signals failure by answering false; whatever error it set stays in lastError().
    if (!work()) {
        db.rollback();
        return false;
    }
    return db.commit();
}

void Store::applySchema()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_parts (name TEXT PRIMARY KEY, applied_at INTEGER)"));
    for (const SchemaPart &part : schemaParts()) {
        // A part already recorded in schema_parts is skipped, so its statements and seed run only
        // once for each database.
        if (value(QStringLiteral("SELECT COUNT(*) FROM schema_parts WHERE name = ?"), {part.name}).toInt() > 0)
            continue;
        // The statements, the seed and the record of the part share one transaction, so a failing
        // part leaves nothing behind and is tried again on the next start.
        const bool ok = transaction([&] {
            for (const QString &statement : part.statements)
                if (!exec(statement))
                    return false;
            if (part.seed && !part.seed(*this))
                return false;
            return exec(QStringLiteral("INSERT INTO schema_parts (name, applied_at) VALUES (?, strftime('%s','now'))"),
                        {part.name});
        });
        // A failed part is only reported, and later parts are still tried.
        if (!ok)
            std::fprintf(stderr, "schema part %s failed: %s\n", qPrintable(part.name), qPrintable(lastError()));
    }
}

} // namespace demo
