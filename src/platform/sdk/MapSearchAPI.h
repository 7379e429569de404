#pragma once
// The map library's search client. Answers come later on the main queue, from the place data on this device:
// geocoding finds the city (and its province) by name; a driving route is a straight line between the points.
#include "platform/foundation/Weak.h"
#include "platform/sdk/MapSearchDelegate.h"
#include "platform/sdk/MapSearchTypes.h"

#include <QObject>

namespace sdk {

class MapSearchDelegate;

class MapSearchAPI : public QObject
{
    Q_OBJECT
public:
    explicit MapSearchAPI(QObject *parent = nullptr);

    MapSearchDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(MapSearchDelegate *delegate) { m_delegate = delegate; }

    void searchGeocode(const std::shared_ptr<GeocodeSearchRequest> &request);
    void searchDrivingRoute(const std::shared_ptr<DrivingRouteSearchRequest> &request);

    // Error codes handed to didFailWithError.
    static constexpr int kErrorInvalidKey = 1;
    static constexpr int kErrorInvalidParams = 2;

private:
    bool keyMissing(const std::shared_ptr<MapSearchRequest> &request);
    fd::Weak<MapSearchDelegate> m_delegate;
};

} // namespace sdk
