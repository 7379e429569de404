#include "platform/sdk/MapServices.h"

#include "platform/sdk/CallLog.h"

namespace sdk {

MapServices *MapServices::sharedServices()
{
    static MapServices *services = new MapServices; // lives for the process
    return services;
}

void MapServices::setApiKey(const QString &apiKey)
{
    m_apiKey = apiKey;
    // The key is the program's secret: only whether one was given is noted.
    CallLog::instance().record(QStringLiteral("MapServices.setApiKey"), {{QStringLiteral("hasKey"), !apiKey.isEmpty()}});
}

} // namespace sdk
