#include "platform/sdk/MapSearchServices.h"

#include "platform/sdk/CallLog.h"

namespace sdk {

MapSearchServices *MapSearchServices::sharedServices()
{
    static MapSearchServices *services = new MapSearchServices; // lives for the process
    return services;
}

void MapSearchServices::setApiKey(const QString &apiKey)
{
    m_apiKey = apiKey;
    // The key is the program's secret: only whether one was given is noted.
    CallLog::instance().record(QStringLiteral("MapSearchServices.setApiKey"), {{QStringLiteral("hasKey"), !apiKey.isEmpty()}});
}

} // namespace sdk
