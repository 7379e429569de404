#pragma once
// The short moment after a push, pop or presentation in which clicks do not reach the screen that came in. The
// phone's transition takes about a third of a second and swallows taps meanwhile; here screens change at once, so
// the second click of a double-click would land on the next screen. The window is measured on the input events'
// own time stamps, from the last click before the change: a click the person makes later than that passes.
#include <QObject>

namespace tk {

class TransitionInputGuard : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWindowMs = 350;

    // Made with the window, so it sees the clicks that lead to the first screen change.
    static TransitionInputGuard *shared();
    // A screen changed: clicks stamped within kWindowMs of the last one seen are held back (nothing while no
    // click was seen yet).
    static void screensChanged();

    // The event time stamp (ms) from which clicks pass again; 0 while nothing is held back.
    quint64 blockedUntil() const { return m_open ? m_until : 0; }
    // The time stamp of the last click seen (press, release or double click).
    quint64 lastClickStamp() const { return m_lastStamp; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TransitionInputGuard();

    quint64 m_lastStamp = 0;
    bool m_seenClick = false;
    quint64 m_from = 0;
    quint64 m_until = 0;
    bool m_open = false;
};

} // namespace tk
