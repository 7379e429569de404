/*
 * Holds one BarLook per screen: setBarLook stores it and adjusts the layout edges at once, and
 * each viewWillAppear reapplies it to the navigation controller's bars. This brings the look back
 * after another screen has changed the bars. The static bar helpers work on any tk::ViewController
 * and do nothing without a navigation controller.
 */
#include "util/TNViewController.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "util/TNString.h"

// Registers the class so it can be made by name; a default instance leaves every bar as it is.
TK_REGISTER_CLASS(TNViewController)

TNViewController::TNViewController(QObject *parent)
    : tk::ViewController(parent)
{
}

void TNViewController::setBarLook(const BarLook &look)
{
    m_barLook = look;
    layOutForBarLook(this, look);
}

void TNViewController::viewWillAppear(bool animated)
{
    // The base runs first, then the look, so the bars are set before the screen appears.
    tk::ViewController::viewWillAppear(animated);
    applyBarLook(this, m_barLook, animated);
}

void TNViewController::layOutForBarLook(tk::ViewController *screen, const BarLook &look)
{
    RectEdges edges = screen->edgesForExtendedLayout();
    // Only the top flag changes: a translucent look sets it, Opaque or Leave clears it, and the
    // other edges stay as they were.
    edges.setFlag(RectEdge::Top, look.background == BarLook::Background::Translucent);
    screen->setEdgesForExtendedLayout(edges);
}

void TNViewController::applyBarLook(tk::ViewController *screen, const BarLook &look, bool animated)
{
    tk::NavigationController *navigation = screen->navigationController();
    if (!navigation)
        return;
    const bool barAnimated = look.animated && animated;
    if (look.navigationBar != BarLook::Show::Leave)
        navigation->setNavigationBarHidden(look.navigationBar == BarLook::Show::Hidden, barAnimated);
    tk::NavigationBar *bar = navigation->navigationBar();
    switch (look.background) {
    case BarLook::Background::Translucent:
        // This also clears the shadow and background pictures; a backgroundImage in the look is
        // applied afterwards and so wins.
        setNavigationBarTranslucent(screen);
        break;
    case BarLook::Background::Opaque:
        // Opaque keeps any existing pictures.
        bar->setTranslucent(false);
        break;
    case BarLook::Background::Leave:
        break;
    }
    if (!look.backgroundImage.isEmpty())
        bar->setBackgroundImage(tk::Image::named(look.backgroundImage));
    if (look.noShadow)
        bar->setShadowImage(tk::Image());
    if (look.toolbar != BarLook::Show::Leave)
        navigation->setToolbarHidden(look.toolbar == BarLook::Show::Hidden, barAnimated);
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
    // The helper takes the screen in every case: when it cannot be pushed it is deleted, so
    // callers must not use it after a false answer.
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
