#pragma once
#include "platform/foundation/WeakTarget.h"
// The home's two order buttons, handed to the home screen with the pressed button.
namespace tk {
class Button;
}

class TNHomeOrderCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNHomeOrderCellDelegate() = default;
    virtual void didTouchUpQueryLineButton(tk::Button *button) = 0;
    virtual void didTouchUpPhoneCallButton(tk::Button *button) = 0;
};
