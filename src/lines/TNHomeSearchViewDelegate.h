#pragma once
#include "platform/foundation/WeakTarget.h"
// A tap on the home's waybill search field, relayed from the field through the banner row to the home screen.
class TNHomeSearchViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNHomeSearchViewDelegate() = default;
    virtual void didTouchUpSearchTextField() = 0;
};
