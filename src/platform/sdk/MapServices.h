#pragma once
// The map library's map service registration: the service key given at launch.
#include <QString>

namespace sdk {

class MapServices
{
public:
    static MapServices *sharedServices();
    void setApiKey(const QString &apiKey);
    QString apiKey() const { return m_apiKey; }

private:
    MapServices() = default;
    QString m_apiKey;
};

} // namespace sdk
