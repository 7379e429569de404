#include "util/TNViewController.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNViewController)

TNViewController::TNViewController(QObject *parent)
    : tk::ViewController(parent)
{
}

void TNViewController::setNavigationBarTranslucent(tk::ViewController *screen)
{
    tk::NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return;
    tk::NavigationBar *bar = navigation->navigationBar();
    bar->setShadowImage(tk::Image());
    bar->setBackgroundImage(tk::Image());
    bar->setTranslucent(true);
}

bool TNViewController::push(tk::NavigationController *navigation, tk::ViewController *screen, bool animated)
{
    if (!screen || !navigation) {
        delete screen;
        return false;
    }
    navigation->pushViewController(screen, animated);
    return true;
}

bool TNViewController::push(tk::ViewController *from, tk::ViewController *screen, bool animated)
{
    return push(from ? from->navigationController() : nullptr, screen, animated);
}

void TNViewController::callPhone(tk::ViewController *screen, const QString &phone, const QString &title)
{
    if (!screen)
        return;
    auto *alert = new tk::AlertController(title, phone, tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    alert->addAction(QStringLiteral("拨号"), tk::AlertAction::Style::Default,
                     [phone](tk::AlertAction *) { TNString::callPhone(phone); });
    if (!screen->presentViewController(alert, true))
        delete alert; // the screen already presents something
}

#include "moc_TNViewController.cpp"
