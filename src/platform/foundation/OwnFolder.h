#pragma once
// The folders the program keeps its files in, opened so that nothing another user planted is followed or used:
// what Files makes its folders and writes its files with.
#include "platform/foundation/Descriptor.h"

#include <QByteArray>
#include <QString>

namespace fd {

class OwnFolder
{
public:
    // Opens the folder at the clean absolute `path` for the program to keep files in. Under the home folder, every
    // level below the home must be a folder of the user's own that nobody else may enter, made (0700) when
    // missing: a link in the way is removed and a folder made in its place (what it led to is left as it was), a
    // folder of the user's that others could enter is made owner-only, and another user's folder, or anything else
    // that is no folder, is refused. Outside the home (a folder a test or a tool names), what exists above the
    // folder is taken as it is. Invalid when refused: the refusal is told once, or handed to `refusal` when given.
    static Descriptor open(const QString &path, QString *refusal);
    // Why the home folder open as `fd` may not be used ("" when it may); a home of the user's that group or others
    // may write is made the user's alone (0700) first.
    static QString homeRefusal(int fd, const QString &home);
    // Where the link `name` in the folder `dir` leads ("?" when it cannot be read), for a line that tells of it.
    static QString linkTarget(int dir, const QByteArray &name);
    // Tells the line as a warning the first time only, however often the program meets what it says.
    static void tellOnce(const QString &line);
};

} // namespace fd
