#include "app/TNOrderDetailScreen.h"

#include "model/TNOrderInfo.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"

namespace {

// The screen and its interface, or nullptr (and nothing made) while no such screen is registered.
tk::ViewController *make(TNOrderDetailScreen **screen)
{
    auto *controller =
        tk::ClassRegistry::instance().createAs<tk::ViewController>(QString::fromLatin1(TNOrderDetailScreen::kClassName));
    *screen = dynamic_cast<TNOrderDetailScreen *>(controller);
    if (!*screen) {
        delete controller;
        return nullptr;
    }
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
