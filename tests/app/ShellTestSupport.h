#pragma once
// Helpers of the shell tests: the program's early set-up, the service address and a launched application delegate
// (all from the application harness), and stand-ins for the screens that later subsystems register by class name.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNLineSearchTab.h"
#include "app/TNOrderDetailOpening.h"
#include "model/TNCargoType.h"
#include "model/TNLine.h"
#include "platform/ui/ViewController.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"

namespace shelltest {

using tarn::test::harness::closeConnections;
using tarn::test::harness::launchProgram;
using tarn::test::harness::useService;

// A line-search root that records what the tab switch hands it.
class FakeLineSearch : public tk::ViewController, public TNLineSearchTab
{
    Q_OBJECT
public:
    using tk::ViewController::ViewController;
    void setLine(const std::shared_ptr<TNLine> &line) override { lines.append(line); }
    void setCargoType(const std::shared_ptr<TNCargoType> &cargoType) override { cargoTypes.append(cargoType); }
    QList<std::shared_ptr<TNLine>> lines;
    QList<std::shared_ptr<TNCargoType>> cargoTypes;
};

// An order opener that records its calls.
class FakeOrderOpener : public QObject, public TNOrderDetailOpening
{
    Q_OBJECT
public:
    void openWithViewController(tk::NavigationController *navigationController, const QString &orderNo) override;
    static QList<QPair<tk::NavigationController *, QString>> &calls();
    static int &instances();
};

// A login screen stand-in with the silent login the delegate calls by name.
class FakeLoginScreen : public tk::ViewController
{
    Q_OBJECT
public:
    using tk::ViewController::ViewController;
    Q_INVOKABLE void autoLogin() { ++autoLogins(); }
    static int &autoLogins();
};

// Registers the stand-ins under the real class names (only for the calling test's process).
void registerFakeLineSearch();
void registerFakeOrderOpener();
void registerFakeLoginScreen();

} // namespace shelltest
