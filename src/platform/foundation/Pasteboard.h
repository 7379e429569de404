#pragma once
// Text pasteboards: the general one (the system clipboard where there is one) and named ones inside the process.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace fd {

class Pasteboard
{
public:
    // The general pasteboard: the system clipboard, else a store in memory.
    static Pasteboard &general();
    // The named pasteboard, created when missing; it lives in this process's memory.
    static Pasteboard &named(const QString &name);

    // Replaces the pasteboard's text.
    void setText(const QString &text);
    // The pasteboard's text ("" when empty).
    QString text() const;
    // Replaces the bytes kept under a type name.
    void setData(const QString &type, const QByteArray &data);
    // The bytes kept under a type name (empty when none).
    QByteArray data(const QString &type) const;
    // The pasteboard's name ("" for the general one).
    QString name() const;

private:
    explicit Pasteboard(const QString &name, bool useClipboard);
    QString m_name;
    bool m_useClipboard;
    QString m_text;
    QHash<QString, QByteArray> m_data;
};

} // namespace fd
