#include "orders/TNOrderDetailPush.h"

#include "model/TNOrderInfo.h"
#include "orders/TNOrderDetailViewController.h"
#include "platform/ui/NavigationController.h"

namespace TNOrderDetailPush {

void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    tk::NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation || !orderInfo)
        return;
    auto *detail = new TNOrderDetailViewController;
    detail->setOrderInfo(orderInfo);
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

} // namespace TNOrderDetailPush
