#pragma once
// The map service's location client: one-shot location, optionally with reverse geocoding to province and city.
// The position is the device's (the TARN_LOCATION setting); the names come from the place data.
#include "platform/sdk/MapGeometry.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace sdk {

struct MapLocation
{
    Coordinate2D coordinate;
    double horizontalAccuracy = 0; // metres
};

struct MapLocationReGeocode
{
    QString formattedAddress;
    QString country;
    QString province;
    QString city;
};

struct MapLocationError
{
    int code = 0;
    QString description;
};

class MapLocationManager : public QObject
{
    Q_OBJECT
public:
    // Any of the three may be absent.
    using LocatingCompletionBlock = std::function<void(const std::optional<MapLocation> &location,
                                                       const std::optional<MapLocationReGeocode> &regeocode,
                                                       const std::optional<MapLocationError> &error)>;

    // Error codes.
    static constexpr int kErrorLocateFailed = 1; // location services off or no position
    static constexpr int kErrorReGeocodeFailed = 2;

    explicit MapLocationManager(QObject *parent = nullptr);

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres);

    // Locates once; the completion runs later on the main queue, also after this client is gone (the request
    // holds what it needs), but not once `context` is gone. Answers false when a request of this client is still
    // running.
    bool requestLocationWithReGeocode(bool withReGeocode, QObject *context, LocatingCompletionBlock completionBlock);

private:
    double m_desiredAccuracy = 100;
    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};

} // namespace sdk
