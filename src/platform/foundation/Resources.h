#pragma once
// The resources compiled into the program (":/..."): pictures, property lists, the bundle "TNModule.bundle".
#include <QString>

namespace fd {

class Resources
{
public:
    // Path of a compiled-in resource (":/<name>"), or "" when there is none.
    static QString path(const QString &name);
    // Path of a compiled-in resource `name` of type `type` (":/<name>.<type>"), or "" when there is none.
    static QString path(const QString &name, const QString &type);
    // Path of a named picture: ":/images/<name>", else ":/<bundle>/<name>", trying the name as given, with ".png",
    // and the "@2x" form ("a.jpg": "a@2x.jpg"); "" when none exists. `bundle` is e.g. "TNModule.bundle".
    static QString imagePath(const QString &name, const QString &bundle = {});
};

} // namespace fd
