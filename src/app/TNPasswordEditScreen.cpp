/*
 * Builds the password screen by class name and titles it `title`; nothing is titled when none is
 * built.
 */
#include "app/TNPasswordEditScreen.h"

#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNPasswordEditScreen::make(const QString &title)
{
    tk::ViewController *screen = TNScreenByName::make(QString::fromLatin1(kClassName));
    if (screen)
        screen->setTitle(title);
    return screen;
}
