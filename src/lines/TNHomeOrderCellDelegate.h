#pragma once
// The home's two order buttons, handed to the home screen with the pressed button.
namespace tk {
class Button;
}

class TNHomeOrderCellDelegate
{
public:
    virtual ~TNHomeOrderCellDelegate() = default;
    virtual void didTouchUpQueryLineButton(tk::Button *button) = 0;
    virtual void didTouchUpPhoneCallButton(tk::Button *button) = 0;
};
