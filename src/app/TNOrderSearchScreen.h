#pragma once
// The waybill search ("TNOrderSearchViewController", made by class name) for the home's search field.
namespace tk {
class ViewController;
}

class TNOrderSearchScreen
{
public:
    static constexpr const char *kClassName = "TNOrderSearchViewController";

    // A new waybill search that hides the tab bar while it is pushed; nullptr (with a console line) while none is
    // built in.
    static tk::ViewController *make();
};
