#pragma once
// Makes each service once, from its class name, and hands it out after the device-cookie upkeep.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class AIFService;

class AIFServiceFactory
{
public:
    static AIFServiceFactory *sharedInstance();

    // The service of that class name (created once), after setTokenCookie() and clearCookieExpired();
    // nullptr for a name that names no service class.
    AIFService *serviceWithIdentifier(const QString &identifier);
    // A plain new instance of the named class, or nullptr.
    std::unique_ptr<AIFService> newServiceWithClass(const QString &identifier);

    // A service class makes itself known to the factory by its name (a static Registration in its file).
    struct Registration
    {
        Registration(const char *className, std::function<AIFService *()> make);
    };

private:
    AIFServiceFactory() = default;
    QHash<QString, std::shared_ptr<AIFService>> m_serviceStorage;
};
