#pragma once
// Screens of another subsystem made by their class name, behind the typed openers of src/app (TNInboxScreen,
// TNOrderSearchScreen, ...) and the tab roots. A name that is not registered, a class that is no screen, or a
// setter it does not have is said in a console line and makes nothing, instead of failing silently.
#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <functional>

namespace tk {
class ViewController;
}

namespace TNScreenByName {

// A new screen of the registered class, owned by the caller; nullptr (with a console line) when there is none.
tk::ViewController *make(const QString &className);
// The same, with `call` run on it when it has an invokable `setter` taking one `type`; nullptr (with a console
// line) when it has none.
tk::ViewController *make(const QString &className, const char *setter, QMetaType type,
                         const std::function<void(QObject *)> &call);

// The same, with its invokable `setter` (a name such as "setOrderNo") called with `value`.
template <class T>
tk::ViewController *make(const QString &className, const char *setter, const T &value)
{
    const QMetaType type = QMetaType::fromType<T>();
    return make(className, setter, type, [&](QObject *screen) {
        QMetaObject::invokeMethod(screen, setter, Qt::DirectConnection, QArgument<T>(type.name(), value));
    });
}

} // namespace TNScreenByName
