#pragma once
// What a waybill row tells its delegate: a tap on its action button (tag 128: "立即付款") with the row's order.
// A delegate that does not override it is told nothing.
#include <memory>

#include "model/TNOrderInfo.h"
#include "platform/foundation/WeakTarget.h"

namespace tk {
class Button;
}

class TNOrderListItemCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNOrderListItemCellDelegate() = default;
    virtual void didTouchUpOrderItemActionButton(tk::Button *button, const std::shared_ptr<TNOrderInfo> &orderInfo)
    {
        Q_UNUSED(button);
        Q_UNUSED(orderInfo);
    }
};
