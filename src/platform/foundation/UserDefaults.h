#pragma once
// A small persistent key-value store (texts, numbers, booleans, lists, dictionaries), kept in one JSON file.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QObject;

namespace fd {

class UserDefaults
{
public:
    // What the file may hold; a larger one is not read.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    // The process's store, read from "<home>/UserDefaults.json" on first use.
    static UserDefaults &standard();
    // A store on the given file (read at once); tests use it to read what another instance wrote.
    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();

    // Stores the value under the key and writes the file; an invalid (null) value removes the key. While an event
    // loop runs, the write is queued: the changes of one turn of the loop (a first start sets several values in a
    // row) are written once, after it, and what is still unwritten when the loop ends (the program quits) or the
    // store goes is written then. Outside an event loop it is written at once.
    void setValue(const QString &key, const QVariant &value);
    // The stored value, or an invalid QVariant when missing.
    QVariant value(const QString &key) const;
    // The stored value as text ("" when missing or not convertible).
    QString string(const QString &key) const;
    // The stored value as an integer (0 when missing).
    qint64 integer(const QString &key) const;
    // The stored value as a floating-point number (0 when missing).
    double number(const QString &key) const;
    // The stored value as a boolean (false when missing).
    bool boolean(const QString &key) const;
    // The stored value as a list (empty when missing or not a list).
    QVariantList list(const QString &key) const;
    // The stored value as a dictionary (empty when missing or not a dictionary).
    QVariantMap map(const QString &key) const;
    // Whether the key is stored.
    bool contains(const QString &key) const;
    // Removes the key and writes the file, as setValue() does.
    void remove(const QString &key);
    // Writes the file now (atomically), unless it holds the same bytes already; answers whether the file holds
    // them (a queued write then has nothing left to do). A failure is told once per cause, with it.
    bool synchronize();
    // Every stored key with its value.
    QVariantMap dictionaryRepresentation() const;
    // The file the store lives in.
    QString filePath() const;

private:
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;
    void load();
    void changed();
    QString m_path;
    QVariantMap m_values;
    // What the queued write is tied to: it goes with the store.
    std::unique_ptr<QObject> m_writer;
    bool m_unwritten = false;
};

} // namespace fd
