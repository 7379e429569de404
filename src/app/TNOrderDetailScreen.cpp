#include "app/TNOrderDetailScreen.h"

#include "model/TNOrderInfo.h"
#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

namespace {

// The screen and its interface, or nullptr (and nothing made, said on the console) while no such screen is
// registered.
tk::ViewController *make(TNOrderDetailScreen **screen)
{
    tk::ViewController *controller =
        TNScreenByName::make(QString::fromLatin1(TNOrderDetailScreen::kClassName), screen, "TNOrderDetailScreen");
    if (controller)
        controller->setHidesBottomBarWhenPushed(true);
    return controller;
}

} // namespace

tk::ViewController *TNOrderDetailScreen::makeWithOrder(const std::shared_ptr<TNOrderInfo> &order)
{
    TNOrderDetailScreen *screen = nullptr;
    tk::ViewController *controller = make(&screen);
    if (screen)
        screen->setOrderInfo(order);
    return controller;
}

tk::ViewController *TNOrderDetailScreen::makeWithOrderNo(const QString &orderNo)
{
    TNOrderDetailScreen *screen = nullptr;
    tk::ViewController *controller = make(&screen);
    if (screen)
        screen->setOrderNo(orderNo);
    return controller;
}
