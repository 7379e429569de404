// Built into the program's own main for the start-up benchmark's program side: when the application object is
// made, a probe starts watching for the first paint of the home tab's rows (it reports and ends the process).
#include <QCoreApplication>
#include <QWidget>

#include "../StartupProbe.h"
#include "app/AppDelegate.h"
#include "app/TNMainTabController.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// A row of the home tab, painted with its size: the rows were laid out before the first paint.
bool isHomeRow(QWidget *widget)
{
    auto *cell = qobject_cast<tk::TableViewCell *>(widget);
    if (!cell || cell->height() <= 0)
        return false;
    auto *delegate = dynamic_cast<AppDelegate *>(tk::Application::shared()->delegate());
    tk::Window *window = delegate ? delegate->window() : nullptr;
    auto *tabs = window ? qobject_cast<TNMainTabController *>(window->rootViewController()) : nullptr;
    tk::ViewController *home = tabs ? tabs->homeViewController() : nullptr;
    return home && home->isViewLoaded() && home->view()->isAncestorOf(cell);
}

void watchFirstPaint()
{
    auto *probe = new startupprobe::FirstPaint(isHomeRow);
    probe->setParent(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
