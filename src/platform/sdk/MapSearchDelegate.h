/*
 * Declares the search client's callbacks with empty default bodies, so a receiver overrides only
 * those it needs. It derives virtually from fd::WeakTarget so the client can hold it through an
 * fd::Weak handle.
 */
#pragma once
// The receiver of the search client's answers; every operation is optional.
#include "platform/sdk/MapSearchTypes.h"
#include "platform/foundation/WeakTarget.h"

namespace sdk {

class MapSearchDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~MapSearchDelegate() = default;
    // Receives the request as the base type; the driving route search passes its
    // DrivingRouteSearchRequest here.
    virtual void onRouteSearchDone(const std::shared_ptr<MapSearchRequest> &request,
                                   const RouteSearchResponse &response)
    {
        (void)request;
        (void)response;
    }
    virtual void onGeocodeSearchDone(const std::shared_ptr<GeocodeSearchRequest> &request,
                                     const GeocodeSearchResponse &response)
    {
        (void)request;
        (void)response;
    }
    virtual void didFailWithError(const std::shared_ptr<MapSearchRequest> &request, const MapSearchError &error)
    {
        (void)request;
        (void)error;
    }
};

} // namespace sdk
