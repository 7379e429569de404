#pragma once
// Told the cargo type a person chose in the cargo-type picker: a type without sub-types. The screen that opened
// the picker pops its stack back to itself, which closes every level at once.
#include <memory>
#include "platform/foundation/WeakTarget.h"

class TNCargoType;

class TNCargoTypeSelectViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoTypeSelectViewControllerDelegate() = default;
    virtual void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) = 0;
};
