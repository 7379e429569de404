#pragma once
// Opens the detail of an order shown in a waybill list or search result: the whole order is handed over (the
// detail asks the service nothing), the tab bar hidden while it is shown, pushed animated. A row's "立即付款" opens
// the payment screen of its order the same way, telling `delegate` how the payment ended.
#include <memory>

class TNOrderInfo;
class TNOrderPaymentDelegate;

namespace tk {
class NavigationController;
class ViewController;
}

namespace TNOrderDetailPush {
void push(tk::NavigationController *navigation, const std::shared_ptr<TNOrderInfo> &orderInfo);
void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo);
void pushPayment(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo,
                 TNOrderPaymentDelegate *delegate);
} // namespace TNOrderDetailPush
