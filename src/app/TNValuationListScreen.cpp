/*
 * Builds the valuation list by class name; only a built list is set to hide the tab bar when
 * pushed.
 */
#include "app/TNValuationListScreen.h"

#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNValuationListScreen::make()
{
    tk::ViewController *list = TNScreenByName::make(QString::fromLatin1(kClassName));
    if (list)
        list->setHidesBottomBarWhenPushed(true);
    return list;
}
