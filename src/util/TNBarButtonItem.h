#pragma once
// A back button bar item (no screen uses it; screens use the back button of TNUIUtils).
#include "platform/ui/BarButtonItem.h"

#include <functional>

namespace TNBarButtonItem {

// an item holding a 40 x 20 button with the stretchable picture "top_back_normal.png" that runs the action
// on touch-up inside while the target lives
tk::BarButtonItem *backButtonWithTarget(QObject *target, std::function<void()> action);

} // namespace TNBarButtonItem
