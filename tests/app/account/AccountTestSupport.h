#pragma once
// Shared set-up of the login and registration tests: a window with a plain root screen from which the login
// screen is presented in its own navigation stack, as the application delegate does, the service address, the
// in-memory secure store, and recorders of events and messages.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/account/TNLoginViewController.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "support/EventLog.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace accounttest {

// Call first in every test: before the request framework and the secure store are used.
inline void useService(const QString &baseUrl)
{
    fd::SecureStore::useMemoryBackend();
    fd::Settings::set("TARN_API_BASE_URL", baseUrl.toUtf8());
}

// Declared right after a service: on the way out it drops the kept-alive connections first, so the service
// stops at once instead of waiting out its keep-alive time.
struct CloseConnections
{
    ~CloseConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }
};

using tarn::test::EventLog;

// The text of the message on screen; empty when none shows.
inline QString shownMessage()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() ? overlay->text() : QString();
}
inline void clearMessage() { tk::MessageOverlay::dismiss(); }

struct LoginShell
{
    tk::Window *window = nullptr;
    tk::ViewController *root = nullptr;
    QObject owner; // keeps the login screen for the run, as the application delegate does
    QPointer<TNLoginViewController> login;

    LoginShell()
    {
        window = new tk::Window;
        root = new tk::ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        login = new TNLoginViewController;
        login->setKeptBy(&owner);
    }
    ~LoginShell()
    {
        delete window;
        tarn::test::settle();
    }

    // Presents the login screen wrapped in a new navigation stack; answers whether it shows.
    bool present()
    {
        auto *navigation = new tk::NavigationController(login);
        if (!root->presentViewController(navigation, false)) {
            delete navigation;
            return false;
        }
        tarn::test::settle();
        return login->isVisible();
    }
    bool isPresented() const { return login && login->presentingViewController() != nullptr; }
    tk::NavigationController *navigation() const { return login ? login->navigationController() : nullptr; }
};

} // namespace accounttest
