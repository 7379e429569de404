#pragma once
// A layer of the window that holds its keyboard while it is the top one, as a desktop dialog holds it (an alert,
// a vendor's payment sheet): the window offers it every key pressed, wherever the focus is, and lets no key reach
// anything else; the focus goes into it when it comes and back to where it was when it goes (see Window). A key
// held down from before the layer came is not offered to it: not its repeats, not its release.
class QKeyEvent;

namespace tk {

class ModalLayer
{
public:
    virtual ~ModalLayer() = default;
    // A key pressed while the layer is on top (or a repeat of one pressed on it); answers whether the layer acted
    // on it.
    virtual bool keyPressed(const QKeyEvent &event) = 0;
};

} // namespace tk
