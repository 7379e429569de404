#pragma once
#include "platform/foundation/WeakTarget.h"
// Told which of the bottom bar's two buttons was pressed.
namespace tk {
class Button;
}

class TNLeftRightViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNLeftRightViewDelegate() = default;
    virtual void didTouchUpLeftButton(tk::Button *button) = 0;
    virtual void didTouchUpRightButton(tk::Button *button) = 0;
};
