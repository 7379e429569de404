#pragma once
// Screens of a later subsystem made by their class name (the tab roots, the password screen from the login, the
// waybill search from home, the order detail after an order). A name that is not registered, a class that is no
// screen, or a setter it does not have is said in a console line and makes nothing, instead of failing silently.
// Where the other side is known at compile time, a typed interface in src/app is the better road.
#include <QString>

namespace tk {
class ViewController;
}

namespace TNScreenByName {

// A new screen of the registered class, owned by the caller; nullptr (with a console line) when there is none.
tk::ViewController *make(const QString &className);
// The same, with its invokable `setter` (a name such as "setOrderNo") called with `value`; nullptr (with a console
// line) when the screen has no invokable of that name taking a QString.
tk::ViewController *make(const QString &className, const char *setter, const QString &value);

} // namespace TNScreenByName
