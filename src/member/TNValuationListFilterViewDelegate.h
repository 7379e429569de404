#pragma once
// What the valuation list's filter bar tells its screen.
#include <QtGlobal>

#include "platform/foundation/WeakTarget.h"

namespace tk {
class Button;
}

class TNValuationListFilterViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNValuationListFilterViewDelegate() = default;
    // Another filter was chosen: -1 all, 0 waiting for a rating, 1 rated. A delegate that does not override it is
    // told nothing.
    virtual void didTouchUpFilterButton(tk::Button *button, qint64 filterType)
    {
        Q_UNUSED(button);
        Q_UNUSED(filterType);
    }
};
