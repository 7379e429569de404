#pragma once
// The member's valuations ("TNValuactionListViewController", made by class name) for the member menu.
namespace tk {
class ViewController;
}

class TNValuationListScreen
{
public:
    static constexpr const char *kClassName = "TNValuactionListViewController";

    // A new valuation list that hides the tab bar while it is pushed; nullptr (with a console line) while none is
    // built in.
    static tk::ViewController *make();
};
