#include "ShellTestSupport.h"

#include "platform/ui/ClassRegistry.h"

namespace shelltest {

void FakeOrderOpener::openWithViewController(tk::NavigationController *navigationController, const QString &orderNo)
{
    // Appends to the shared static list rather than a member, so the calls of every opener the
    // registry builds land in one place.
    calls().append({navigationController, orderNo});
}

QList<QPair<tk::NavigationController *, QString>> &FakeOrderOpener::calls()
{
    // Made on first use and kept for the whole process; only registerFakeOrderOpener empties it.
    static QList<QPair<tk::NavigationController *, QString>> list;
    return list;
}

int &FakeOrderOpener::instances()
{
    static int n = 0;
    return n;
}

int &FakeLoginScreen::autoLogins()
{
    static int n = 0;
    return n;
}

void registerFakeLineSearch()
{
    tk::ClassRegistry::instance().add(QStringLiteral("TNLineSearchViewController"),
                                      [] { return new FakeLineSearch; });
}

void registerFakeOrderOpener()
{
    // Each test that stands the opener in counts from nothing.
    FakeOrderOpener::calls().clear();
    FakeOrderOpener::instances() = 0;
    tk::ClassRegistry::instance().add(QStringLiteral("TNOrderDetailOpenHelper"), [] {
        ++FakeOrderOpener::instances();
        return new FakeOrderOpener;
    });
}

void registerFakeLoginScreen()
{
    FakeLoginScreen::autoLogins() = 0;
    tk::ClassRegistry::instance().add(QStringLiteral("TNLoginViewController"), [] { return new FakeLoginScreen; });
}

} // namespace shelltest
