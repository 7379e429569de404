#pragma once
// Told by the cargo edit form of an item that passed every check: the order's own item (changed in place) or a
// new one to append (isNew).
#include <memory>
#include "platform/foundation/WeakTarget.h"

class TNCargos;

class TNCargoEditViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoEditViewControllerDelegate() = default;
    virtual void didSubmitCargo(const std::shared_ptr<TNCargos> &cargos, bool isNew) = 0;
};
