#pragma once
// What the insurance choice tells its owner: true when "购买保险" is chosen, false for "暂不购买". Sent only on
// the shipper's change of the choice.
#include "platform/foundation/WeakTarget.h"

class TNCargoInsureSelectDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoInsureSelectDelegate() = default;
    virtual void didCargoInsureSelected(bool insure) = 0;
};
