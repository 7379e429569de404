#pragma once
// Shared set-up of the home tab's tests: the program's own start-up (application delegate, tab shell) against a
// service, with the line-search root replaced by a recorder of what the tab switch hands it.
#include <QPointer>

#include "LinesTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNLineSearchTab.h"
#include "app/TNMainTabController.h"
#include "lines/TNHomeTableViewController.h"
#include "model/TNCargoType.h"
#include "model/TNLine.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/EventLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "support/app/AppHarness.h"

namespace hometest {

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

// The message inbox of a later subsystem: records the kind it is given before its view loads.
class FakeInbox : public tk::ViewController
{
    Q_OBJECT
public:
    using tk::ViewController::ViewController;
    Q_INVOKABLE void setMessageType(qint64 type)
    {
        messageType = type;
        loadedFirst = isViewLoaded();
    }
    qint64 messageType = 0;
    bool loadedFirst = false;
};

inline void registerFakeLineSearch()
{
    tk::ClassRegistry::instance().add(QStringLiteral("TNLineSearchViewController"), [] { return new FakeLineSearch; });
}

// The program's start-up: the delegate, its window and tabs; the home is the first tab's root.
struct HomeShell
{
    AppDelegate *delegate;

    HomeShell() : delegate(tarn::test::harness::launchProgram()) {}
    TNMainTabController *tabs() const { return delegate->mainTabController(); }
    TNHomeTableViewController *home() const
    {
        return qobject_cast<TNHomeTableViewController *>(tabs()->homeViewController());
    }
    tk::NavigationController *navigation() const { return tabs()->navigationControllerForTag(1); }
    FakeLineSearch *lineSearch() const { return qobject_cast<FakeLineSearch *>(tabs()->lineSearchViewController()); }
    QWidget *window() const { return tk::Application::shared()->keyWindow(); }
};

using tarn::test::EventLog;

} // namespace hometest
