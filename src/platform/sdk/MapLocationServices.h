#pragma once
// The map library's location service registration: the service key given at launch.
#include <QString>

namespace sdk {

class MapLocationServices
{
public:
    static MapLocationServices *sharedServices();
    void setApiKey(const QString &apiKey);
    QString apiKey() const { return m_apiKey; }

private:
    MapLocationServices() = default;
    QString m_apiKey;
};

} // namespace sdk
