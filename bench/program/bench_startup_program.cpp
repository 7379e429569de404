// The program side of bench_startup: the program's start-up as its main runs it, built as the program is (the
// libraries' objects taken in, no benchmark library), with the probe that reports when the home tab's rows are
// first painted.
#include <QApplication>
#include <QUrl>

#include "../StartupProbe.h"
#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNMainTabController.h"
#include "platform/ui/Application.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/ImageWarmUp.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/TNUIUtils.h"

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

} // namespace

int main(int argc, char **argv)
{
    tk::FontWarmUp fonts;
    TNUIUtils::setUpDefaults();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarn"));
    tk::ImageWarmUp pictures(AppDelegate::firstScreenPictures());
    TNAPICurrentUserManager::instance();
    startupprobe::FirstPaint probe(isHomeRow);
    return tk::Application::main(QStringLiteral("AppDelegate"), {}, QUrl());
}
