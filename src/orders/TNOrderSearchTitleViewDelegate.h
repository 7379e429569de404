#pragma once
// What the history header tells the waybill search: "清空历史搜索" was tapped. A delegate that does not override
// it is told nothing.
#include "platform/foundation/WeakTarget.h"

namespace tk {
class Button;
}

class TNOrderSearchTitleViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNOrderSearchTitleViewDelegate() = default;
    virtual void didTouchUpClearButton(tk::Button *button) { (void)button; }
};
