#pragma once
// What a map view asks of its owner; both operations are optional (null: none / not implemented).
#include <memory>
#include "platform/foundation/WeakTarget.h"

namespace sdk {

class MapView;
class MapOverlay;
class MapOverlayRenderer;
class MapAnnotation;
class MapAnnotationView;

class MapViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~MapViewDelegate() = default;
    virtual std::shared_ptr<MapOverlayRenderer> rendererForOverlay(MapView *mapView,
                                                                   const std::shared_ptr<MapOverlay> &overlay)
    {
        (void)mapView;
        (void)overlay;
        return nullptr;
    }
    virtual std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView *mapView,
                                                                 const std::shared_ptr<MapAnnotation> &annotation)
    {
        (void)mapView;
        (void)annotation;
        return nullptr;
    }
};

} // namespace sdk
