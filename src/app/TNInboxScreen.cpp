/*
 * Builds the inbox by class name with its message kind, then hides the tab bar on a non-null
 * result.
 */
#include "app/TNInboxScreen.h"

#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNInboxScreen::make(int messageType)
{
    tk::ViewController *inbox =
        TNScreenByName::make(QString::fromLatin1(kClassName), "setMessageType", qint64(messageType));
    if (inbox)
        inbox->setHidesBottomBarWhenPushed(true);
    return inbox;
}
