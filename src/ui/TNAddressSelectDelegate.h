#pragma once
// How the province and city picker hands back its choice.
#include <memory>

#include "model/TNAddressBean.h"
#include "platform/foundation/WeakTarget.h"

class TNAddressSelectDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNAddressSelectDelegate() = default;
    // The chosen province and city; nullptr when the located-city row was tapped before any location.
    virtual void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) = 0;
};
