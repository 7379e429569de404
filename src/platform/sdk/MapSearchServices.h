#pragma once
// The map library's search service registration: the service key given at launch.
#include <QString>

namespace sdk {

class MapSearchServices
{
public:
    static MapSearchServices *sharedServices();
    void setApiKey(const QString &apiKey);
    QString apiKey() const { return m_apiKey; }

private:
    MapSearchServices() = default;
    QString m_apiKey;
};

} // namespace sdk
