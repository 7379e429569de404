#include "app/TNContactBookScreen.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"

tk::ViewController *TNContactBookScreen::makeForManager()
{
    auto *controller =
        tk::ClassRegistry::instance().createAs<tk::ViewController>(QString::fromLatin1(TNContactBookScreen::kClassName));
    auto *screen = dynamic_cast<TNContactBookScreen *>(controller);
    if (!screen) {
        delete controller;
        return nullptr;
    }
    screen->setManagerMode(true);
    return controller;
}
