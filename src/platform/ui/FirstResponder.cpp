/*
 * Keeps a process-wide pointer to the widget holding the keyboard, in a singleton that is never
 * deleted, and emits changed on each switch. Responders report themselves through setCurrent and
 * clear; resignCurrent and endEditing ask the holder to give up, going through Responder when the
 * widget is one.
 */
#include "platform/ui/FirstResponder.h"

#include "platform/ui/Responder.h"

namespace tk {

FirstResponder *FirstResponder::instance()
{
    static FirstResponder *shared = new FirstResponder;
    return shared;
}

QWidget *FirstResponder::current() { return instance()->m_current.data(); }

void FirstResponder::setCurrent(QWidget *widget)
{
    auto *self = instance();
    QWidget *previous = self->m_current.data();
    // Setting the same widget again emits nothing.
    if (previous == widget)
        return;
    self->m_current = widget;
    emit self->changed(widget, previous);
}

void FirstResponder::clear(QWidget *widget)
{
    auto *self = instance();
    if (!widget || self->m_current.data() != widget)
        return;
    self->m_current = nullptr;
    emit self->changed(nullptr, widget);
}

bool FirstResponder::resignCurrent()
{
    QWidget *widget = current();
    if (!widget)
        return true;
    if (auto *responder = dynamic_cast<Responder *>(widget))
        return responder->resignFirstResponder();
    // A plain widget cannot refuse, so it is simply dropped and the answer is true.
    clear(widget);
    return true;
}

bool FirstResponder::endEditing(QWidget *root)
{
    QWidget *widget = current();
    if (!widget || !root)
        return true;
    // A holder outside root is left alone, which counts as success.
    if (widget != root && !root->isAncestorOf(widget))
        return true;
    return resignCurrent();
}

} // namespace tk

#include "moc_FirstResponder.cpp"
