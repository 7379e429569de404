/*
 * Maps names to compiled-in resource paths (":/...") and answers one only when it exists as a
 * file. imagePath builds an ordered list of candidate file names and probes each one in "images"
 * first, then in the bundle folder. It returns the first hit.
 */
#include "platform/foundation/Resources.h"

#include <QFileInfo>
#include <QStringList>

namespace fd {

QString Resources::path(const QString &name)
{
    // Names containing ".." give "", as does an empty name.
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return {};
    const QString resource = name.startsWith(QLatin1String(":/")) ? name : QStringLiteral(":/") + name;
    const QFileInfo info(resource);
    return info.exists() && info.isFile() ? resource : QString();
}

QString Resources::path(const QString &name, const QString &type)
{
    // An empty type leaves the name as it is, so ("a", "") looks up ":/a".
    return path(type.isEmpty() ? name : name + QLatin1Char('.') + type);
}

QString Resources::imagePath(const QString &name, const QString &bundle)
{
    if (name.isEmpty())
        return {};
    // Candidates: as given, then with ".png", then the "@2x" drawing of the same name.
    QString stem = name;
    if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        stem.chop(4);
    const bool hasScale = stem.endsWith(QLatin1String("@2x")) || stem.endsWith(QLatin1String("@3x"));
    QStringList names{name};
    if (stem.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        // A JPEG keeps its own extension: "a.jpg" is drawn as "a@2x.jpg".
        const QString base = stem.chopped(4), ext = stem.right(4);
        names << base + "@2x" + ext << base + "@3x" + ext;
    }
    if (name != stem + ".png")
        names << stem + ".png";
    if (!hasScale)
        names << stem + "@2x.png" << stem + "@3x.png";
    else
        names << stem.left(stem.size() - 3) + ".png";
    QStringList folders{QStringLiteral("images")};
    if (!bundle.isEmpty())
        folders << bundle;
    for (const QString &folder : folders)
        for (const QString &candidate : names) {
            const QString found = path(folder + QLatin1Char('/') + candidate);
            if (!found.isEmpty())
                return found;
        }
    return {};
}

} // namespace fd
