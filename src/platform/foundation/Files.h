#pragma once
// Where the program keeps its files, and the resources compiled into it.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace fd {

class Files
{
public:
    // What a property list of the Library may hold (the city list, the largest, is about 300 KB); a larger one is
    // not read.
    static constexpr qint64 kMaxPropertyListBytes = 16 * 1024 * 1024;

    // The home folder: $TARN_HOME, else the application-data location; created owner-only (0700) when missing,
    // as are the folders below.
    static QString homeDir();
    // Why the home folder may not be used ("" when it may): it belongs to another user, who could replace what the
    // program keeps there, or others may write there and that cannot be taken away. A home of the user's that
    // group or others may write is made theirs alone (0700) first.
    static QString homeRefusal();
    // Makes the folder and each missing folder above it owner-only (0700); answers its clean path, or "" when it
    // cannot be had. Under the home every level below the home must be a folder of the user's own that nobody else
    // may enter: a link in the way is removed (a folder takes its place; what it led to is left as it was), a
    // folder of the user's that others could enter is made owner-only, and another user's folder, or a file, in
    // the way is refused. A refusal is told once, as a warning line, or handed to `refusal` when given.
    static QString makeDir(const QString &path, QString *refusal = nullptr);
    // "<home>/Library", made as makeDir() says; the path also when it is refused (nothing is then written there).
    static QString libraryDir();
    // "<home>/Documents", the same way.
    static QString documentsDir();
    // "<home>/Library/Caches", the same way.
    static QString cachesDir();
    // Path of a compiled-in resource (":/<name>"), or "" when there is none.
    static QString resourcePath(const QString &name);
    // Path of a compiled-in resource `name` of type `type` (":/<name>.<type>"), or "" when there is none.
    static QString resourcePath(const QString &name, const QString &type);
    // Path of a named picture: ":/images/<name>", else ":/<bundle>/<name>", trying the name as given, with ".png",
    // and the "@2x" form ("a.jpg": "a@2x.jpg"); "" when none exists. `bundle` is e.g. "TNModule.bundle".
    static QString imagePath(const QString &name, const QString &bundle = {});
    // Path of the property list `name` (without ".plist"): "<library>/<name>.plist" when it exists, else the
    // resource ":/<name>.plist"; "" when neither exists.
    static QString propertyListPath(const QString &name);
    // The parsed property list `name` (XML or binary), found as propertyListPath() says; invalid when missing or
    // unreadable. Dictionaries are QVariantMap, arrays QVariantList, data QByteArray, dates QDateTime.
    static QVariant readPropertyList(const QString &name);
    // Parses property-list bytes (XML or binary); invalid when they are no property list.
    static QVariant parsePropertyList(const QByteArray &bytes);
    // The XML form of a property-list value (QVariantMap/List, texts, numbers, booleans, data, dates); empty
    // when the value cannot be written.
    static QByteArray propertyListXml(const QVariant &value);
    // Writes bytes to a file atomically, owner-only (0600), in a folder made as makeDir() says; answers whether it
    // succeeded. The bytes go to a fresh file that then takes the name, so whatever stood there (a link, a file of
    // another user, one others could write) is replaced, with a warning line, never written through.
    static bool writeAtomically(const QString &path, const QByteArray &bytes);
    // Reads a file the program keeps (cookies, defaults, the Library's lists): only a regular file, not a link,
    // of this user, that neither group nor others may write, of at most `maxBytes`. Anything else is not read:
    // nullopt, with a warning unless the file is simply missing.
    static std::optional<QByteArray> readOwnFile(const QString &path, qint64 maxBytes);
};

} // namespace fd
