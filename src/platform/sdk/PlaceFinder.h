#pragma once
// Finds a city of the place data (the property list "Address") by name, for the map search stand-in.
#include "platform/sdk/MapSearchTypes.h"

#include <optional>

namespace sdk {

class PlaceFinder
{
public:
    // The city named `city` (full or short name; "武汉" finds "武汉市"), or a municipality of that name; its
    // province, full name and coordinates. nullopt when the place data has no such place.
    static std::optional<Geocode> geocode(const QString &city, const QString &address);
};

} // namespace sdk
