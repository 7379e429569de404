#include "platform/ui/TransitionInputGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace tk {

TransitionInputGuard::TransitionInputGuard()
{
    setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(this);
}

TransitionInputGuard *TransitionInputGuard::shared()
{
    // Lives with the application, so it sees every click from the first screen change on.
    static QPointer<TransitionInputGuard> guard;
    if (!guard && QCoreApplication::instance())
        guard = new TransitionInputGuard;
    return guard;
}

void TransitionInputGuard::screensChanged()
{
    TransitionInputGuard *guard = shared();
    if (!guard || !guard->m_seenClick)
        return;
    // Stamps of later clicks are compared with the click that led here; a change that no click led to (an
    // answer arriving) holds back only clicks of that same moment.
    guard->m_from = guard->m_lastStamp;
    guard->m_until = guard->m_lastStamp + kWindowMs;
    guard->m_open = true;
}

bool TransitionInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // The same event is filtered again for each widget it propagates to; the window's own copy and the widget's
    // carry the same stamp.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const quint64 stamp = mouse->timestamp();
    if (m_open) {
        if (stamp > m_from && stamp < m_until) {
            event->accept();
            return true;
        }
        if (stamp >= m_until)
            m_open = false;
    }
    m_lastStamp = std::max(m_lastStamp, stamp);
    m_seenClick = true;
    return QObject::eventFilter(watched, event);
}

} // namespace tk

#include "moc_TransitionInputGuard.cpp"
