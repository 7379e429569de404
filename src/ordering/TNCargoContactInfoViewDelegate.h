#pragma once
// How a contact block of the order flow (and the row that holds it) asks for the contacts book.
#include <memory>

#include "model/TNContactInfo.h"
#include "platform/foundation/WeakTarget.h"

namespace tk {
class Button;
}

class TNCargoContactInfoViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoContactInfoViewDelegate() = default;
    // The placeholder's add button was tapped; its tag says which role (1 sender, 2 receiver).
    virtual void didTouchUpAddButton(tk::Button *button) = 0;
    // The select button was tapped; `contactInfo` is the contact shown, or nullptr.
    virtual void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &contactInfo) = 0;
};
