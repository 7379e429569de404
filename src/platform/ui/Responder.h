#pragma once
// A widget that can hold the keyboard (text field, text view). First-responder state is plain state kept by
// FirstResponder, not Qt focus, because focus is unreliable offscreen.
namespace tk {

class Responder
{
public:
    virtual ~Responder() = default;
    // Answers whether the widget is (now) the first responder; the previous one resigns first.
    virtual bool becomeFirstResponder() = 0;
    // Answers whether the widget gave up the first-responder state.
    virtual bool resignFirstResponder() = 0;
    virtual bool isFirstResponder() const = 0;
};

} // namespace tk
