#pragma once
// The first step of the order flow ("TNCargoOrderSubmitStep0ViewController", made by class name) for the line
// search's "立即发货": the new order is part of the call and given before the step loads.
#include <memory>

class TNOrderInfo;
namespace tk {
class ViewController;
}

class TNOrderStepScreen
{
public:
    static constexpr const char *kFirstStepClassName = "TNCargoOrderSubmitStep0ViewController";

    // A new first step of `order` that hides the tab bar while it is pushed; nullptr (with a console line) while
    // no step taking an order is built in.
    static tk::ViewController *makeFirst(const std::shared_ptr<TNOrderInfo> &order);
};
