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
    // The home folder: $TARN_HOME, else the application-data location; created owner-only (0700) when missing,
    // as are the folders below.
    static QString homeDir();
    // Makes the folder and each missing folder above it owner-only (0700), and makes an existing one of the
    // user's that others could enter owner-only; answers its clean path, or "" when it cannot be had.
    static QString makeDir(const QString &path);
    // "<home>/Library", created when missing.
    static QString libraryDir();
    // "<home>/Documents", created when missing.
    static QString documentsDir();
    // "<home>/Caches", created when missing.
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
    // Writes bytes to a file atomically, owner-only (0600); answers whether it succeeded.
    static bool writeAtomically(const QString &path, const QByteArray &bytes);
    // Reads a file the program keeps (cookies, defaults, the Library's lists): only a regular file, not a link,
    // of this user, that neither group nor others may write, of at most `maxBytes`. Anything else is not read:
    // nullopt, with a warning unless the file is simply missing.
    static std::optional<QByteArray> readOwnFile(const QString &path, qint64 maxBytes);
};

} // namespace fd
