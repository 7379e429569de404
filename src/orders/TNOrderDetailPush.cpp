#include "orders/TNOrderDetailPush.h"

#include "model/TNOrderInfo.h"
#include "orders/TNOrderDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "util/TNViewController.h"

namespace TNOrderDetailPush {

void push(tk::NavigationController *navigation, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    if (!navigation || !orderInfo)
        return;
    auto *detail = new TNOrderDetailViewController;
    detail->setOrderInfo(orderInfo);
    detail->setHidesBottomBarWhenPushed(true);
    TNViewController::push(navigation, detail);
}

void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    push(from ? from->navigationController() : nullptr, orderInfo);
}

} // namespace TNOrderDetailPush
