#include "ShellTestSupport.h"

#include "app/TNAPICurrentUserManager.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/SecureStore.h"
#include <QNetworkAccessManager>
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
// The same early set-up as the program's main.
const bool hooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        TNAPICurrentUserManager::instance();
    });
    return true;
}();
} // namespace

namespace shelltest {

void useService(const QString &baseUrl) { qputenv("TARN_API_BASE_URL", baseUrl.toUtf8()); }

void closeConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }

AppDelegate *launch(const QVariantMap &options)
{
    auto *app = tk::Application::shared();
    app->adoptDelegate(std::make_unique<AppDelegate>());
    app->launch(options);
    app->becomeActive();
    return static_cast<AppDelegate *>(app->delegate());
}

void FakeOrderOpener::openWithViewController(tk::NavigationController *navigationController, const QString &orderNo)
{
    calls().append({navigationController, orderNo});
}

QList<QPair<tk::NavigationController *, QString>> &FakeOrderOpener::calls()
{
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
