#pragma once
#include "platform/foundation/WeakTarget.h"
// Told when the quantity row's category changed or an edit of its quantity ended.
class TNLineCargoQuantityCell;

class TNLineCargoQuantityCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNLineCargoQuantityCellDelegate() = default;
    virtual void didQuantityChanged(TNLineCargoQuantityCell *cell) = 0;
};
