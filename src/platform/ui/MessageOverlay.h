#pragma once
// The progress and message overlay: one box over the whole window with a spinner or an icon and a line of text.
// It lies over every screen of the window, but never over an alert or a payment sheet: while one is up the box
// waits beneath it (it answers first), and is on top again once they have gone.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/foundation/RepeatingTimer.h"

namespace tk {

class MessageOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Light, Dark };
    enum class Kind { None, Info, Error, Success };

    // The process's overlay (created on first use).
    static MessageOverlay *shared();

    // Program-wide look and the shortest time a self-hiding message stays (seconds).
    static void setDefaultStyle(Style style);
    static void setMinimumDismissTimeInterval(double seconds);
    static Style defaultStyle();
    static double minimumDismissTimeInterval();
    // The window the overlay covers; by default the active window, else the first visible top-level widget.
    static void setHostWindow(QWidget *window);

    // Spinner and text until dismissed or replaced; touches go through to the screen beneath. A message with an
    // owner also goes when its owner is destroyed while it still shows: a screen's "加载中..." leaves with it.
    static void showInfo(const QString &text, const QObject *owner = nullptr);
    // Spinner and text until dismissed or replaced; the overlay catches every touch meanwhile.
    static void showStatus(const QString &text, const QObject *owner = nullptr);
    // Icon and text; each hides by itself after displayDuration(text).
    static void showError(const QString &text);
    static void showSuccess(const QString &text);
    static void dismiss();
    // Hides the message only while it is the one `owner` showed: another's message stays.
    static void dismiss(const QObject *owner);

    // max(minimum, 0.5 s + 0.06 s per character), in milliseconds.
    static int displayDurationMs(const QString &text);

    // What is shown now, for screens and tests.
    bool isShowing() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    Style style() const { return m_style; }
    bool catchesTouches() const { return m_catches; }
    // Milliseconds until a self-hiding message goes; -1 when nothing is timed.
    int remainingMs() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MessageOverlay();
    void present(Kind kind, const QString &text, bool catches, const QObject *owner = nullptr);
    void forgetOwner();
    void attach();
    // On top of the host's children, beneath its lowest modal layer while one is up.
    void restack();
    void hideNow();

    Kind m_kind = Kind::None;
    QString m_text;
    Style m_style = Style::Light;
    bool m_catches = false;
    int m_spinAngle = 0;
    fd::RepeatingTimer m_dismissTimer{2.0, nullptr}; // one tick, then stopped; follows fd::Clock
    QTimer m_spinTimer;
    QPointer<QWidget> m_host;
    // The object whose message shows; cleared when another message replaces it or it goes.
    const QObject *m_owner = nullptr;
    QMetaObject::Connection m_ownerGone;
    QMetaObject::Connection m_layersChanged;
};

} // namespace tk
