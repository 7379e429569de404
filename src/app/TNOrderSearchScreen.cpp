/*
 * Builds the waybill search by class name; only a built one is set to hide the tab bar when
 * pushed.
 */
#include "app/TNOrderSearchScreen.h"

#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNOrderSearchScreen::make()
{
    tk::ViewController *search = TNScreenByName::make(QString::fromLatin1(kClassName));
    if (search)
        search->setHidesBottomBarWhenPushed(true);
    return search;
}
