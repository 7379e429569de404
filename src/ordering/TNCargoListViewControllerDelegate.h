#pragma once
// Told by the cargo list after every change of the order's cargo items (added, edited, deleted).
class TNCargoListViewControllerDelegate
{
public:
    virtual ~TNCargoListViewControllerDelegate() = default;
    virtual void didListValueChange() = 0;
};
