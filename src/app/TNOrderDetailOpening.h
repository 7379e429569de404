#pragma once
// What the order opener ("TNOrderDetailOpenHelper", created by class name) offers the tab shell: read the order
// with that number and push its detail on the given stack.
#include <QString>

namespace tk {
class NavigationController;
}

class TNOrderDetailOpening
{
public:
    virtual ~TNOrderDetailOpening() = default;
    virtual void openWithViewController(tk::NavigationController *navigationController, const QString &orderNo) = 0;
};
