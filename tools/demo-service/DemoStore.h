#pragma once
// The demo service's SQLite database (Qt SQL): what members create survives a restart. It lives in a data
// folder: TARN_DEMO_DATA, else "tarn-demo" in the user's data directory; tests give an empty temporary folder.
// Tables come from schema parts (DemoSchema.h); a part's seed data is written once, when the part is first
// applied to the database. Statements are always parameterised:
//   store.exec("UPDATE contacts SET name = ? WHERE id = ?", {name, id});
//   QList<QVariantMap> rows = store.select("SELECT * FROM contacts WHERE owner = ?", {phone});
// Handlers run on the server's threads (some at the same time); each thread gets its own connection.
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace demo {

class Store {
public:
    // The folder the program uses when none is given: TARN_DEMO_DATA, else the user's data directory.
    static QString defaultFolder();
    // A JSON column (an order's, a message's, a rating's "body") as it is kept: compact text; and back (empty
    // when it is no JSON object).
    static QString jsonText(const QVariant &value);
    static QVariantMap jsonMap(const QVariant &text);

    // Opens (making it when missing) the database in `folder` and applies the schema parts not applied yet.
    explicit Store(const QString &folder);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    bool isOpen() const { return m_open; }
    QString folder() const { return m_folder; }
    // The last failure's text (of any thread).
    QString lastError() const;

    // Runs one statement with positional parameters; false (and lastError()) when it fails.
    bool exec(const QString &sql, const QVariantList &params = {});
    // The rows of a query, each as column name → value; empty when it fails.
    QList<QVariantMap> select(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant value(const QString &sql, const QVariantList &params = {});
    // Runs `work` in one transaction; rolled back when it answers false.
    bool transaction(const std::function<bool()> &work);

private:
    QString connectionName();
    void applySchema();
    void setError(const QString &error);

    QString m_folder;
    QString m_path;
    QString m_prefix;
    bool m_open = false;
    QString m_lastError;
    mutable QMutex m_namesLock; // the connection names and the last error
    QSet<QString> m_connectionNames;
};

} // namespace demo
