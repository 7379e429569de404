#include "platform/sdk/MapLocationServices.h"

#include "platform/sdk/CallLog.h"

namespace sdk {

MapLocationServices *MapLocationServices::sharedServices()
{
    static MapLocationServices *services = new MapLocationServices; // lives for the process
    return services;
}

void MapLocationServices::setApiKey(const QString &apiKey)
{
    m_apiKey = apiKey;
    // The key is the program's secret: only whether one was given is noted.
    CallLog::instance().record(QStringLiteral("MapLocationServices.setApiKey"), {{QStringLiteral("hasKey"), !apiKey.isEmpty()}});
}

} // namespace sdk
