/*
 * Looks a city up in the "Address" property list, a list of provinces each with a "sub" list of
 * cities. Names are matched loosely through stripped and names, and a Geocode is built from the
 * first match that carries coordinates.
 */
#include "platform/sdk/PlaceFinder.h"

#include "platform/foundation/PropertyList.h"

#include <QVariantMap>

namespace sdk {

namespace {

QString stripped(QString name)
{
    name = name.trimmed();
    for (const QString &suffix : {QStringLiteral("市"), QStringLiteral("省"), QStringLiteral("地区"),
                                  QStringLiteral("自治州"), QStringLiteral("盟")}) {
        // Only the first suffix in list order is removed, and only when something remains: "武汉市"
        // becomes "武汉", while "盟" alone stays as it is.
        if (name.size() > suffix.size() && name.endsWith(suffix))
            return name.left(name.size() - suffix.size());
    }
    return name;
}

bool names(const QVariantMap &node, const QString &wanted)
{
    const QString full = node.value(QStringLiteral("fullname")).toString();
    const QString shortName = node.value(QStringLiteral("name")).toString();
    if (wanted == full || (!shortName.isEmpty() && wanted == shortName))
        return true;
    // Both sides are stripped, so "武汉" and "武汉市" each match a full name "武汉市".
    const QString w = stripped(wanted);
    return !w.isEmpty() && (w == stripped(full) || (!shortName.isEmpty() && w == stripped(shortName)));
}

std::optional<GeoPoint> locationOf(const QVariantMap &node)
{
    const QVariantMap loc = node.value(QStringLiteral("location")).toMap();
    bool okLat = false, okLng = false;
    const double lat = loc.value(QStringLiteral("lat")).toDouble(&okLat);
    const double lng = loc.value(QStringLiteral("lng")).toDouble(&okLng);
    // Both coordinates must convert; otherwise the caller skips this node and goes on to the next
    // match.
    if (!okLat || !okLng)
        return std::nullopt;
    return GeoPoint{lat, lng};
}

Geocode make(const QVariantMap &province, const QVariantMap &city, const GeoPoint &at, const QString &address)
{
    Geocode g;
    g.province = province.value(QStringLiteral("fullname")).toString();
    g.city = city.value(QStringLiteral("fullname")).toString();
    // A province passed as its own city, as geocode does for a municipality, gives its name once;
    // otherwise "湖北省" and "武汉市" with " 江汉路 " make "湖北省武汉市江汉路".
    g.formattedAddress = (g.province == g.city ? g.city : g.province + g.city) + address.trimmed();
    g.location = at;
    return g;
}

} // namespace

std::optional<Geocode> PlaceFinder::geocode(const QString &city, const QString &address)
{
    // A blank city never reaches the place data.
    if (city.trimmed().isEmpty())
        return std::nullopt;
    const QVariantList provinces =
        fd::PropertyList::read(QStringLiteral("Address")).toMap().value(QStringLiteral("address")).toList();
    // Cities first: a province and its capital may share a short name only in odd data, but a city is what is asked.
    for (const QVariant &p : provinces) {
        const QVariantMap province = p.toMap();
        for (const QVariant &c : province.value(QStringLiteral("sub")).toList()) {
            const QVariantMap node = c.toMap();
            if (!names(node, city))
                continue;
            if (const auto at = locationOf(node))
                return make(province, node, *at, address);
        }
    }
    // Reached only when no city matched: a province of that name then stands as its own city.
    for (const QVariant &p : provinces) {
        const QVariantMap province = p.toMap();
        if (!names(province, city))
            continue;
        if (const auto at = locationOf(province))
            return make(province, province, *at, address);
    }
    return std::nullopt;
}

} // namespace sdk
