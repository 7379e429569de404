/*
 * Keeps the city list, read from the "CityList" property list through the plist manager on first
 * use, and answers look-ups by scanning it. Each entry is a map whose "ct" dictionary holds "id",
 * "name" and "pinyin" plus a "gmap_info" dictionary with "shape", "center" and "diff"; "isopen"
 * sits at the entry's top level. Some look-ups return the first match and others the last. The
 * current city is kept apart, in "CurrentCity.plist" in the Library folder. The object is its own
 * delegate, parameter source and validator.
 */
#include "net/AIFCityListManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

namespace {

const QString kCityList = QStringLiteral("CityList");
const QString kCurrentCityFile = QStringLiteral("CurrentCity.plist");

QVariantMap ct(const QVariant &entry)
{
    // A missing or non-map value gives an empty map, so every look-up passes over malformed
    // entries without failing.
    return entry.toMap().value(QStringLiteral("ct")).toMap();
}

QVariantMap gmapInfo(const QVariant &entry)
{
    return ct(entry).value(QStringLiteral("gmap_info")).toMap();
}

// Corner `index` (0-based) of the entry's rectangle as {longitude, latitude}; false when it is malformed.
bool corner(const QVariant &entry, int index, double &lng, double &lat)
{
    const QVariantList shape = gmapInfo(entry).value(QStringLiteral("shape")).toList();
    // Four points are required whatever the index. As the callers read them, 0 is north-west, 1
    // north-east, 2 south-east and 3 south-west, each stored as [longitude, latitude].
    if (shape.size() < 4)
        return false;
    const QVariantList point = shape.at(index).toList();
    if (point.size() < 2)
        return false;
    bool okLng = false, okLat = false;
    lng = point.at(0).toDouble(&okLng);
    lat = point.at(1).toDouble(&okLat);
    return okLng && okLat;
}

QString currentCityPath()
{
    return QDir(fd::Files::libraryDir()).filePath(kCurrentCityFile);
}

} // namespace

AIFCityListManager::AIFCityListManager()
{
    // The base manager calls back into this same object for parameters, validation and results.
    setDelegate(this);
    setParamSource(this);
    setValidator(this);
}

void AIFCityListManager::ensureCityData() const
{
    // The flag is set even when the file gives nothing, so a missing list is not read again on
    // each use.
    if (m_cityDataRead)
        return;
    m_cityData = m_plistManager.loadDataWithFileName(kCityList);
    m_cityDataRead = true;
}

QVariant AIFCityListManager::cityData() const
{
    ensureCityData();
    return m_cityData;
}

void AIFCityListManager::setCityData(const QVariant &data)
{
    m_cityData = data;
    // Marking the list as read stops a later ensureCityData() from replacing the set value with
    // the file's contents.
    m_cityDataRead = true;
}

QVariantMap AIFCityListManager::paramsForApi(RTAPIBaseManager *)
{
    return {{QStringLiteral("maptype"), QStringLiteral("google")}};
}

bool AIFCityListManager::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &)
{
    // Refusing every parameter set stops the base manager before it sends anything.
    return false;
}

bool AIFCityListManager::isCorrectWithCallBackData(RTAPIBaseManager *, const QVariant &data)
{
    return !data.toMap().value(QStringLiteral("city")).toList().isEmpty();
}

void AIFCityListManager::managerCallAPIDidSuccess(RTAPIBaseManager *manager)
{
    // The delegate methods may be reached by other managers; only this manager's answer replaces
    // the list.
    if (!qobject_cast<AIFCityListManager *>(manager))
        return;
    QVariantList list = manager->fetchedAnswer().value("city").toVariant().toList();
    // A stable sort keeps the server's order for equal pinyin; QString's < compares UTF-16 code
    // units.
    std::stable_sort(list.begin(), list.end(), [](const QVariant &a, const QVariant &b) {
        return ct(a).value(QStringLiteral("pinyin")).toString() < ct(b).value(QStringLiteral("pinyin")).toString();
    });
    setCityData(list);
    saveCityList();
}

void AIFCityListManager::managerCallAPIDidFailed(RTAPIBaseManager *)
{
}

void AIFCityListManager::loadCityListDataFromPlist()
{
    // Reads the file even when the list was already read or set, replacing the list in memory.
    setCityData(m_plistManager.loadDataWithFileName(kCityList));
}

void AIFCityListManager::saveCityList()
{
    // Reading first means a save before any use writes the file's own list back rather than a null
    // value.
    ensureCityData();
    m_plistManager.saveData(m_cityData, kCityList);
}

QVariantList AIFCityListManager::cities() const
{
    ensureCityData();
    // An invalid value, as from a missing file, or any other non-list type gives an empty list.
    return m_cityData.typeId() == QMetaType::QVariantList ? m_cityData.toList() : QVariantList();
}

QVariantMap AIFCityListManager::cityInfoWithCityName(const QString &name) const
{
    QVariantMap found;
    for (const QVariant &entry : cities()) {
        const QVariantMap city = ct(entry);
        // The loop does not stop at a match, so among entries sharing a name the last one wins.
        if (city.value(QStringLiteral("name")).toString() == name)
            found = city;
    }
    return found;
}

QVariantMap AIFCityListManager::cityWithLocation(const fd::GeoCoordinate &location) const
{
    for (const QVariant &entry : cities()) {
        double nwLng, nwLat, neLng, neLat, seLng, seLat;
        if (!corner(entry, 0, nwLng, nwLat) || !corner(entry, 1, neLng, neLat) || !corner(entry, 2, seLng, seLat))
            continue;
        // Latitude runs from north-west down to south-east, and longitude from north-west across
        // to north-east, with the edges included. With NW (120, 32), NE (122, 32) and SE (122,
        // 30), the point at longitude 121, latitude 31 matches.
        if (location.latitude <= nwLat && location.latitude >= seLat && location.longitude >= nwLng
            && location.longitude <= neLng) {
            const QVariantMap city = ct(entry);
            return {{QStringLiteral("id"), city.value(QStringLiteral("id"))},
                    {QStringLiteral("name"), city.value(QStringLiteral("name"))}};
        }
    }
    return {};
}

QString AIFCityListManager::cityNameWithCityId(const QString &cityId) const
{
    const QVariantMap city = cityInfoWithCityId(cityId);
    return city.isEmpty() ? QString() : city.value(QStringLiteral("name")).toString();
}

std::optional<fd::GeoCoordinate> AIFCityListManager::cityLocationWithCityId(const QString &cityId) const
{
    for (const QVariant &entry : cities()) {
        if (ct(entry).value(QStringLiteral("id")).toString() != cityId)
            continue;
        const QVariantList center = gmapInfo(entry).value(QStringLiteral("center")).toList();
        // The first entry with the id decides: a centre with fewer than two values gives nullopt
        // without searching later entries.
        if (center.size() < 2)
            return std::nullopt;
        // The centre is stored as [longitude, latitude], so index 1 is the latitude.
        return fd::GeoCoordinate{center.at(1).toDouble(), center.at(0).toDouble()};
    }
    return std::nullopt;
}

QVariantMap AIFCityListManager::cityInfoWithCityId(const QString &cityId) const
{
    QVariantMap found;
    for (const QVariant &entry : cities()) {
        const QVariantMap city = ct(entry);
        if (city.value(QStringLiteral("id")).toString() == cityId)
            found = city;
    }
    return found;
}

QPointF AIFCityListManager::cityOffsetWithCityId(const QString &cityId) const
{
    for (const QVariant &entry : cities()) {
        if (ct(entry).value(QStringLiteral("id")).toString() != cityId)
            continue;
        const QVariantList diff = gmapInfo(entry).value(QStringLiteral("diff")).toList();
        // As with the centre, a short "diff" in the first matching entry gives the zero point at
        // once.
        if (diff.size() < 2)
            return {};
        return QPointF(diff.at(1).toDouble(), diff.at(0).toDouble());
    }
    return {};
}

QVariant AIFCityListManager::cityIsOpenWithCityId(const QString &cityId) const
{
    // "-1" is the id while no city is selected, so it is answered without a search.
    if (cityId == QLatin1String("-1"))
        return {};
    for (const QVariant &entry : cities())
        if (ct(entry).value(QStringLiteral("id")).toString() == cityId)
            return entry.toMap().value(QStringLiteral("isopen"));
    return {};
}

bool AIFCityListManager::isLocationInCity(const fd::GeoCoordinate &location, const QString &cityId) const
{
    for (const QVariant &entry : cities()) {
        if (ct(entry).value(QStringLiteral("id")).toString() != cityId)
            continue;
        double neLng, neLat, swLng, swLat;
        // Uses the north-east and south-west corners. An entry with unusable corners is skipped,
        // and later entries with the same id are still tried.
        if (!corner(entry, 1, neLng, neLat) || !corner(entry, 3, swLng, swLat))
            continue;
        if (location.longitude <= neLng && location.latitude >= swLat && location.longitude >= swLng
            && location.latitude <= neLat)
            return true;
    }
    return false;
}

void AIFCityListManager::saveCityToPlistWithData(const QVariantMap &data)
{
    // Without a "cityId" nothing is written, and the stored city stays as it was.
    if (!data.contains(QStringLiteral("cityId")))
        return;
    QVariantMap record{{QStringLiteral("cityId"), data.value(QStringLiteral("cityId"))}};
    // A city the list does not name has no name to keep.
    if (!data.value(QStringLiteral("cityName")).toString().isNull())
        record.insert(QStringLiteral("cityName"), data.value(QStringLiteral("cityName")));
    const QByteArray xml = fd::PropertyList::xml(record);
    // An empty result means the record has no property-list form, so the file is left untouched.
    if (xml.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Error saving plist: %1")
                                    .arg(QStringLiteral("the record has no property-list form"));
        return;
    }
    fd::Files::writeAtomically(currentCityPath(), xml);
}

QVariantMap AIFCityListManager::loadCurrentCityDataFromPlist()
{
    const QString path = currentCityPath();
    // Creates an empty file on first use so that a file exists to read.
    if (!QFileInfo(path).exists())
        fd::Files::writeAtomically(path, QByteArray());
    // The user's own file only; a city of one line is small.
    const std::optional<QByteArray> bytes = fd::Files::readOwnFile(path, 64 * 1024);
    // A failed read, for example a file not owned by the user or larger than 64 KB, gives an empty
    // map.
    return bytes ? fd::PropertyList::parse(*bytes).toMap() : QVariantMap();
}

#include "moc_AIFCityListManager.cpp"
