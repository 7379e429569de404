#pragma once
// Shared set-up of the line-search tests: the service address, fixtures, a window with a navigation stack whose
// root opens the cargo-type picker, and the message on screen.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>

#include "platform/foundation/Settings.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace linestest {

// Call first in every test: before the request framework is used.
inline void useService(const QString &baseUrl)
{
    fd::SecureStore::useMemoryBackend();
    fd::Settings::set("TARN_API_BASE_URL", baseUrl.toUtf8());
}

// Declared right after a service: drops kept-alive connections first, so the service stops at once.
struct CloseConnections
{
    ~CloseConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }
};

// The bytes of tests/lines/fixtures/<name>.
inline QByteArray fixture(const QString &name)
{
    QFile file(QDir(QStringLiteral(TARN_LINES_FIXTURES)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline QVariant fixtureJson(const QString &name) { return QJsonDocument::fromJson(fixture(name)).toVariant(); }
inline tarn::test::Reply fixtureReply(const QString &name)
{
    return tarn::test::Reply::text(fixture(name), 200, "application/json;charset=UTF-8");
}

inline QString shownMessage()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() ? overlay->text() : QString();
}

// A screen that opens the picker and, told a choice, pops back to itself as the line screens do.
class PickerOpener : public tk::ViewController, public TNCargoTypeSelectViewControllerDelegate
{
public:
    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override
    {
        chosen.append(cargoType);
        navigationController()->popToViewController(this, true);
    }
    TNCargoTypeSelectViewController *open()
    {
        auto *picker = new TNCargoTypeSelectViewController;
        picker->setDelegate(this);
        picker->setHidesBottomBarWhenPushed(true);
        navigationController()->pushViewController(picker, true);
        return picker;
    }
    QList<std::shared_ptr<TNCargoType>> chosen;
};

// A window whose navigation stack starts at `root`.
struct Shell
{
    tk::Window *window = nullptr;
    tk::NavigationController *navigation = nullptr;

    explicit Shell(tk::ViewController *root)
    {
        window = new tk::Window;
        navigation = new tk::NavigationController(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        tarn::test::settle();
    }
    ~Shell()
    {
        delete window;
        tarn::test::settle();
    }
};

} // namespace linestest
