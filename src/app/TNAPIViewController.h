#pragma once
// The tab switch for any screen, without a reference to the shell: asks the application delegate's tab
// controller to select the tab with `tag` (1 home, 2 line search, 3 waybills, 5 member centre).
#include <QVariantMap>

class TNAPIViewController
{
public:
    static void toTab(int tag, const QVariantMap &param = {});
};
