/*
 * Keeps a name-to-maker table filled by static Registration objects and builds services from it.
 * serviceWithIdentifier() caches each built service and runs its cookie upkeep on every lookup.
 */
#include "net/AIFServiceFactory.h"

#include "net/AIFService.h"

namespace {

// A function-local static, so Registrations in other files' static initializers find it built
// whatever the initialization order.
QHash<QString, std::function<AIFService *()>> &classes()
{
    static QHash<QString, std::function<AIFService *()>> table;
    return table;
}

} // namespace

AIFServiceFactory::Registration::Registration(const char *className, std::function<AIFService *()> make)
{
    // A repeated name replaces the earlier maker.
    classes().insert(QString::fromLatin1(className), std::move(make));
}

AIFServiceFactory *AIFServiceFactory::sharedInstance()
{
    static AIFServiceFactory *factory = new AIFServiceFactory;
    return factory;
}

std::unique_ptr<AIFService> AIFServiceFactory::newServiceWithClass(const QString &identifier)
{
    const auto it = classes().constFind(identifier);
    if (it == classes().constEnd())
        return nullptr;
    return std::unique_ptr<AIFService>(it.value()());
}

AIFService *AIFServiceFactory::serviceWithIdentifier(const QString &identifier)
{
    auto it = m_serviceStorage.find(identifier);
    // An unknown name caches nothing, so each lookup searches the table again.
    if (it == m_serviceStorage.end()) {
        std::unique_ptr<AIFService> made = newServiceWithClass(identifier);
        if (!made)
            return nullptr;
        it = m_serviceStorage.insert(identifier, std::shared_ptr<AIFService>(std::move(made)));
    }
    AIFService *service = it.value().get();
    service->keepCookies();
    return service;
}
