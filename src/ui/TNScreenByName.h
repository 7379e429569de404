#pragma once
// Screens of another subsystem made by their class name, behind the typed openers of src/app (TNInboxScreen,
// TNOrderDetailScreen, ...) and the tab roots: the one place where an opener makes a screen by name. A name that
// is not registered, a class that is no screen, or a setter or interface it does not have is said in a console
// line and makes nothing, instead of failing silently.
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

// Says on the console that `screen` is not `what`, deletes it and answers nullptr.
tk::ViewController *refuse(tk::ViewController *screen, const QString &className, const char *what);

// A new screen of the registered class that also implements the interface T (named `interfaceName` on the
// console); `*as` is the screen as a T, or nullptr with the screen.
template <class T>
tk::ViewController *make(const QString &className, T **as, const char *interfaceName)
{
    tk::ViewController *screen = make(className);
    *as = dynamic_cast<T *>(screen);
    if (screen && !*as)
        return refuse(screen, className, interfaceName);
    return screen;
}

// A new screen of the registered class with its invokable `setter` (a name such as "setOrderNo") called with
// `value`.
template <class T>
tk::ViewController *make(const QString &className, const char *setter, const T &value)
{
    const QMetaType type = QMetaType::fromType<T>();
    return make(className, setter, type, [&](QObject *screen) {
        QMetaObject::invokeMethod(screen, setter, Qt::DirectConnection, QArgument<T>(type.name(), value));
    });
}

} // namespace TNScreenByName
