#pragma once
// What the order detail screen ("TNOrderDetailViewController", made by class name) offers the screens of other
// subsystems that open an order: the success screen of the order flow hands it a number, the inbox and the
// waybills an order. Typed, so that a wrong call fails to compile instead of doing nothing at run time.
//
//   if (tk::ViewController *detail = TNOrderDetailScreen::makeWithOrder(message->bizObject()))
//       push(detail);
#include <QString>
#include <memory>

class TNOrderInfo;
namespace tk {
class ViewController;
}

class TNOrderDetailScreen
{
public:
    static constexpr const char *kClassName = "TNOrderDetailViewController";

    virtual ~TNOrderDetailScreen() = default;
    // The order to show as it is; no request is sent. Given before the screen loads.
    virtual void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) = 0;
    // The number of the order to load ("order/get.do") when no order is given.
    virtual void setOrderNo(const QString &orderNo) = 0;

    // A new detail screen that hides the tab bar while it is pushed, showing `order` / loading `orderNo`;
    // nullptr while the screen is not built in.
    static tk::ViewController *makeWithOrder(const std::shared_ptr<TNOrderInfo> &order);
    static tk::ViewController *makeWithOrderNo(const QString &orderNo);
};
