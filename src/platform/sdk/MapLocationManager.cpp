/*
 * Serves one location request at a time. requestLocationWithReGeocode refuses a call while a
 * shared running flag is set or when it has no context. Otherwise it reads the current position on
 * the main queue and, when asked, reverse-geocodes it. The completion receives a location, an
 * optional place description and an optional error, and the flag is cleared before it runs. A
 * guard object also clears the flag when the context is destroyed, so the manager can take a new
 * request.
 */
#include "platform/sdk/MapLocationManager.h"

#include "platform/foundation/LocationServices.h"
#include "platform/foundation/MainQueue.h"
#include "platform/sdk/CallLog.h"

#include <QCoreApplication>

namespace sdk {

MapLocationManager::MapLocationManager(QObject *parent) : QObject(parent) {}

void MapLocationManager::setDesiredAccuracy(double metres)
{
    m_desiredAccuracy = metres;
    CallLog::instance().record(QStringLiteral("MapLocationManager.setDesiredAccuracy"),
                               {{QStringLiteral("metres"), metres}});
}

bool MapLocationManager::requestLocationWithReGeocode(bool withReGeocode, QObject *context,
                                                      LocatingCompletionBlock completionBlock)
{
    // A refusal while busy is logged with accepted false. A missing context is checked after
    // logging, so it is logged as accepted but still returns false.
    const bool busy = *m_running;
    CallLog::instance().record(QStringLiteral("MapLocationManager.requestLocationWithReGeocode"),
                               {{QStringLiteral("withReGeocode"), withReGeocode}, {QStringLiteral("accepted"), !busy}});
    if (busy || !context)
        return false;
    *m_running = true;
    // The request keeps its own state, so it answers even when this client is gone by then.
    auto running = m_running;
    // Accuracy is copied now, so a later setDesiredAccuracy does not change this request's result.
    const double accuracy = m_desiredAccuracy;
    auto finish = [running, completionBlock](const std::optional<MapLocation> &location,
                                             const std::optional<MapLocationReGeocode> &regeocode,
                                             const std::optional<MapLocationError> &error) {
        *running = false;
        if (completionBlock)
            completionBlock(location, regeocode, error);
    };
    // A request whose context is gone is dropped; the client may take a new one then.
    QObject *guard = new QObject;
    // The connection lives only as long as guard, so deleting guard in done cancels this reset
    // once the request has answered.
    QObject::connect(context, &QObject::destroyed, guard, [running, guard] {
        *running = false;
        guard->deleteLater();
    });
    auto done = [guard, finish](const std::optional<MapLocation> &location,
                                const std::optional<MapLocationReGeocode> &regeocode,
                                const std::optional<MapLocationError> &error) {
        delete guard;
        finish(location, regeocode, error);
    };
    fd::MainQueue::async(context, [withReGeocode, accuracy, finish = done, context] {
        auto &services = fd::LocationServices::instance();
        const auto position = services.currentPosition();
        // When there is no position, the request ends with kErrorLocateFailed and neither a
        // location nor a place.
        if (!position) {
            finish(std::nullopt, std::nullopt,
                   MapLocationError{kErrorLocateFailed, QStringLiteral("location services off")});
            return;
        }
        // The reported accuracy is the manager's desired accuracy copied above.
        const MapLocation location{{position->latitude, position->longitude}, accuracy};
        if (!withReGeocode) {
            finish(location, std::nullopt, std::nullopt);
            return;
        }
        services.reverseGeocode(*position, context,
                                [location, finish](const QList<QVariantMap> &placemarks, const QString &error) {
                                    // When there is no placemark, the location is still returned,
                                    // with kErrorReGeocodeFailed and the service's error text or a
                                    // default.
                                    if (placemarks.isEmpty()) {
                                        finish(location, std::nullopt,
                                               MapLocationError{kErrorReGeocodeFailed,
                                                                error.isEmpty() ? QStringLiteral("no place found")
                                                                                : error});
                                        return;
                                    }
                                    // The last placemark is the one used.
                                    const QVariantMap best = placemarks.last();
                                    MapLocationReGeocode regeocode;
                                    regeocode.country = QStringLiteral("中国");
                                    regeocode.province = best.value(QStringLiteral("State")).toString();
                                    regeocode.city = best.value(QStringLiteral("City")).toString();
                                    // A municipality is its own city.
                                    if (regeocode.city.isEmpty())
                                        regeocode.city = regeocode.province;
                                    // Province and city are joined unless they are equal: State A
                                    // and City B give AB, while an empty City makes both the city
                                    // and the address A.
                                    regeocode.formattedAddress = regeocode.province == regeocode.city
                                                                     ? regeocode.city
                                                                     : regeocode.province + regeocode.city;
                                    finish(location, regeocode, std::nullopt);
                                });
    });
    // True only means the request was accepted; its answer comes later through the completion.
    return true;
}

} // namespace sdk

#include "moc_MapLocationManager.cpp"
