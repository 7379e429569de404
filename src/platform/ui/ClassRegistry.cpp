#include "platform/ui/ClassRegistry.h"

#include <QMetaObject>

namespace tk {

ClassRegistry &ClassRegistry::instance()
{
    // Registrations run during static initialisation of the libraries, so the registry is a function-local static.
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::add(const QString &className, Factory factory)
{
    m_factories.insert(className, std::move(factory));
    return true;
}

bool ClassRegistry::contains(const QString &className) const { return m_factories.contains(className); }

QStringList ClassRegistry::classNames() const { return m_factories.keys(); }

QObject *ClassRegistry::create(const QString &className) const
{
    auto it = m_factories.constFind(className);
    if (it == m_factories.constEnd())
        return nullptr;
    return (*it)();
}

bool ClassRegistry::isKindOf(const QObject *object, const QString &className)
{
    if (!object)
        return false;
    const QByteArray name = className.toLatin1();
    for (const QMetaObject *mo = object->metaObject(); mo; mo = mo->superClass()) {
        const char *n = mo->className();
        // Compare without a namespace prefix too, so "ViewController" matches "tk::ViewController".
        QByteArray full(n);
        if (full == name || full.endsWith("::" + name))
            return true;
    }
    return false;
}

} // namespace tk
