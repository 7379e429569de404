/*
 * Holds text and typed bytes for one general pasteboard and for named ones, each a single instance
 * for the process. Only the general one touches the system clipboard. Its text is written there
 * when the application is a QGuiApplication, and read back from there when the clipboard holds
 * text; otherwise its own copy is used. Named pasteboards, and the typed data of every pasteboard,
 * stay in memory only.
 */
#include "platform/foundation/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>
#include <memory>

namespace fd {

namespace {
QClipboard *systemClipboard()
{
    // Null under a plain QCoreApplication with no GUI, so the general pasteboard then works from
    // its stored text alone.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

Pasteboard::Pasteboard(const QString &name, bool useClipboard) : m_name(name), m_useClipboard(useClipboard) {}

Pasteboard &Pasteboard::general()
{
    static Pasteboard *board = new Pasteboard(QString(), true);
    return *board;
}

Pasteboard &Pasteboard::named(const QString &name)
{
    static std::map<QString, std::unique_ptr<Pasteboard>> boards;
    auto &slot = boards[name];
    if (!slot)
        slot.reset(new Pasteboard(name, false));
    return *slot;
}

void Pasteboard::setText(const QString &text)
{
    m_text = text; // kept as well, for platforms whose clipboard drops what it is given
    if (m_useClipboard)
        if (QClipboard *clipboard = systemClipboard())
            clipboard->setText(text);
}

QString Pasteboard::text() const
{
    if (m_useClipboard)
        if (QClipboard *clipboard = systemClipboard()) {
            const QMimeData *mime = clipboard->mimeData();
            if (mime && mime->hasText())
                return clipboard->text();
        }
    return m_text;
}

void Pasteboard::setData(const QString &type, const QByteArray &data)
{
    m_data.insert(type, data);
}

QByteArray Pasteboard::data(const QString &type) const
{
    return m_data.value(type);
}

QString Pasteboard::name() const
{
    return m_name;
}

} // namespace fd
