#pragma once
// What the order opener ("TNOrderDetailOpenHelper", created by class name) offers the tab shell: read the order
// with that number and push its detail on the given stack. Screens that open an order they hold (the inbox, the
// waybills, the order flow's success screen) use TNOrderDetailScreen, included here.
#include <QString>

#include "app/TNOrderDetailScreen.h"

namespace tk {
class NavigationController;
}

class TNOrderDetailOpening
{
public:
    virtual ~TNOrderDetailOpening() = default;
    virtual void openWithViewController(tk::NavigationController *navigationController, const QString &orderNo) = 0;
};
