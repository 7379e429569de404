/*
 * Makes the navigation bar see-through when the controller is built: a transparent 1×1 background
 * picture, no shadow line, translucency on, and a controller view that paints no background of its
 * own.
 */
#include "ui/TNNavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

#include <QImage>

TNNavigationController::TNNavigationController(tk::ViewController *root, QObject *parent)
    : tk::NavigationController(root, parent)
{
    tk::NavigationBar *bar = navigationBar();
    // An empty background picture leaves the bar fully transparent; an empty shadow removes its line.
    QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    bar->setBackgroundImage(tk::Image(clear));
    bar->setShadowImage(tk::Image());
    bar->setTranslucent(true);
    // Only a tk::View gets the clear colour; autofill is turned off for whatever view is there.
    if (auto *plain = qobject_cast<tk::View *>(view()))
        plain->setBackgroundColor(Qt::transparent);
    view()->setAutoFillBackground(false);
}

void TNNavigationController::viewDidLoad()
{
    tk::NavigationController::viewDidLoad();
}

#include "moc_TNNavigationController.cpp"
