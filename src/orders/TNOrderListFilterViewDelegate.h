#pragma once
// What the status filter bar tells the waybill list: the tapped button and its flag (-1 all, 128, 512, 4096,
// 268435456). A delegate that does not override it is told nothing.
#include <QtGlobal>

#include "platform/foundation/WeakTarget.h"

namespace tk {
class Button;
}

class TNOrderListFilterViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNOrderListFilterViewDelegate() = default;
    virtual void didTouchUpFilterButton(tk::Button *button, qint64 filterType)
    {
        Q_UNUSED(button);
        Q_UNUSED(filterType);
    }
};
