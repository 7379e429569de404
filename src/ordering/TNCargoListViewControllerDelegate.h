#pragma once
#include "platform/foundation/WeakTarget.h"
// Told by the cargo list after every change of the order's cargo items (added, edited, deleted).
class TNCargoListViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoListViewControllerDelegate() = default;
    virtual void didListValueChange() = 0;
};
