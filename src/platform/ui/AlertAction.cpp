/*
 * Enabling or disabling emits changed so that the owning alert can update its button; run does
 * nothing when there is no handler.
 */
#include "platform/ui/AlertAction.h"

namespace tk {

AlertAction::AlertAction(const QString &title, Style style, Handler handler, QObject *parent)
    : QObject(parent), m_title(title), m_style(style), m_handler(std::move(handler))
{
}

void AlertAction::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void AlertAction::run()
{
    if (m_handler)
        m_handler(this);
}

} // namespace tk

#include "moc_AlertAction.cpp"
