/*
 * Builds and pushes the two screens a list row opens: the order detail, filled with the order it
 * is handed, and the payment screen, which also gets the delegate. Both give up when the target or
 * the order is null. Both hide the bottom bar and go through TNViewController::push.
 */
#include "orders/TNOrderDetailPush.h"

#include "model/TNOrderInfo.h"
#include "orders/TNOrderDetailViewController.h"
#include "orders/TNOrderPaymentViewController.h"
#include "platform/ui/NavigationController.h"
#include "util/TNViewController.h"

namespace TNOrderDetailPush {

void push(tk::NavigationController *navigation, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    // With no stack or no order, nothing is created, so no detail screen is left unowned.
    if (!navigation || !orderInfo)
        return;
    auto *detail = new TNOrderDetailViewController;
    detail->setOrderInfo(orderInfo);
    detail->setHidesBottomBarWhenPushed(true);
    TNViewController::push(navigation, detail);
}

void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    // A null `from` becomes a null stack, which the overload above ignores. So both entry points
    // end in the same check.
    push(from ? from->navigationController() : nullptr, orderInfo);
}

void pushPayment(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo,
                 TNOrderPaymentDelegate *delegate)
{
    // The payment screen is pushed from the view controller itself, not from its stack, unlike the
    // detail.
    if (!from || !orderInfo)
        return;
    auto *payment = new TNOrderPaymentViewController;
    payment->setOrderInfo(orderInfo);
    payment->setHidesBottomBarWhenPushed(true);
    payment->setPaymentDelegate(delegate);
    TNViewController::push(from, payment);
}

} // namespace TNOrderDetailPush
