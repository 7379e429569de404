#pragma once
// Where the program keeps its files, and how it writes and reads them there. Property lists are PropertyList's,
// the resources compiled in Resources'.
#include <QByteArray>
#include <QString>
#include <optional>

namespace fd {

class Files
{
public:
    // What a power cut may take of a write that succeeded.
    enum class Durability {
        // Nothing: the folder is synced after the new file took its name, so the old file cannot come back (user
        // defaults, cookies, the device identifier, the Library's lists, saved photos).
        State,
        // The new name may be lost and the old file come back: a cache, whose file is fetched again.
        Cache,
    };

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

    // Writes bytes to a file atomically, owner-only (0600), in a folder made as makeDir() says; answers whether the
    // file holds them now. The bytes go to a fresh file that then takes the name, so whatever stood there (a link,
    // a file of another user, one others could write) is replaced, with a warning line, never written through.
    // A file of the user's own that holds these bytes already is left as it is. What an earlier write of this file
    // cut short left in the folder (".<name>.<random>") is removed, and so is that of any other file this process
    // has written there; a name of that form beside a name the program does not write is the user's, left alone.
    // Why a write failed (where, and the system's reason) is handed to `failure` when given; else it is told as a
    // warning line once per cause: said again when the cause changes, or after the file was written.
    static bool writeAtomically(const QString &path, const QByteArray &bytes,
                                Durability durability = Durability::State, QString *failure = nullptr);
    // Reads a file the program keeps (cookies, defaults, the Library's lists): only a regular file, not a link,
    // of this user, that neither group nor others may write, of at most `maxBytes`. Anything else is not read:
    // nullopt, with a warning unless the file is simply missing.
    static std::optional<QByteArray> readOwnFile(const QString &path, qint64 maxBytes);
};

} // namespace fd
