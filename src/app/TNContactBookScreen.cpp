/*
 * Builds the contacts book by class name, and turns on manager mode only when make filled `book`
 * with the screen's interface.
 */
#include "app/TNContactBookScreen.h"

#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNContactBookScreen::makeForManager()
{
    TNContactBookScreen *book = nullptr;
    tk::ViewController *controller =
        TNScreenByName::make(QString::fromLatin1(kClassName), &book, "TNContactBookScreen");
    if (book)
        book->setManagerMode(true);
    return controller;
}
