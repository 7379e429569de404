/*
 * Registers a map-directions service whose base URL comes from the setting TARN_MAP_DIRECTIONS_URL
 * and whose version path is fixed.
 */
#include "net/AIFServiceGoogleMapDirections.h"

#include "net/AIFServiceFactory.h"
#include "platform/foundation/Settings.h"

namespace {
const AIFServiceFactory::Registration directionsRegistration("AIFServiceGoogleMapDirections",
                                                   [] { return new AIFServiceGoogleMapDirections; });
} // namespace

QString AIFServiceGoogleMapDirections::publicKey() const
{
    // Empty rather than null: by the protocol's rule, an empty key, not no key.
    return QStringLiteral("");
}

QString AIFServiceGoogleMapDirections::privateKey() const
{
    return QStringLiteral("");
}

QString AIFServiceGoogleMapDirections::apiBaseUrl() const
{
    return fd::Settings::value("TARN_MAP_DIRECTIONS_URL");
}

QString AIFServiceGoogleMapDirections::apiVersion() const
{
    return QStringLiteral("directions/json");
}
