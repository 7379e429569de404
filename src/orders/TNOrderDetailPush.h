#pragma once
// Opens the detail of an order shown in a waybill list or search result: the whole order is handed over (the
// detail asks the service nothing), the tab bar hidden while it is shown, pushed animated.
#include <memory>

class TNOrderInfo;

namespace tk {
class NavigationController;
class ViewController;
}

namespace TNOrderDetailPush {
void push(tk::NavigationController *navigation, const std::shared_ptr<TNOrderInfo> &orderInfo);
void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo);
} // namespace TNOrderDetailPush
