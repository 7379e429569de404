/*
 * Shows one shared message box over a host window. The static show calls pass a kind, text and
 * optional owner to present(), which records them, starts the spin timer for Info or a timed
 * dismissal otherwise, and calls attach(). attach() finds the host, reparents the widget onto it
 * and filters the host's resizes and child additions; restack() keeps the box topmost unless a
 * modal layer of a Window is up. hideNow() clears kind, text, owner and timers, and paintEvent
 * draws from m_kind, m_text and m_style alone.
 */
#include "platform/ui/MessageOverlay.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Window.h"

namespace tk {

namespace {
// Program-wide settings, read when a message is presented: a style change affects only later
// messages.
MessageOverlay::Style g_defaultStyle = MessageOverlay::Style::Light;
double g_minimumSeconds = 0.0;
// A QPointer, so a destroyed host window turns null and findHost falls back to the active window.
QPointer<QWidget> g_hostWindow;

// Picks the host in order: the window set by setHostWindow, the active window, then the first
// visible top-level widget that is not a popup, tooltip or the overlay itself.
QWidget *findHost()
{
    if (g_hostWindow)
        return g_hostWindow;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // windowType(), not the flags: every window's flags share the bit of Qt::Popup.
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip
            && !qobject_cast<MessageOverlay *>(w))
            return w;
    }
    // With no host, attach() keeps the message state but shows nothing.
    return nullptr;
}
} // namespace

MessageOverlay::MessageOverlay() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("messageOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Click-through while idle; present() turns touches on only for showStatus.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(&m_dismissTimer, &fd::RepeatingTimer::fired, this, [this] { hideNow(); });
    // 30 degrees every 80 ms: twelve steps, about 0.96 s per turn of the spinner.
    m_spinTimer.setInterval(80);
    connect(&m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinAngle = (m_spinAngle + 30) % 360;
        update();
    });
    hide();
}

MessageOverlay *MessageOverlay::shared()
{
    // Once reparented, the overlay dies with its host; the QPointer then turns null and the next
    // call builds a new one.
    static QPointer<MessageOverlay> overlay;
    if (!overlay)
        overlay = new MessageOverlay;
    return overlay;
}

void MessageOverlay::setDefaultStyle(Style style)
{
    g_defaultStyle = style;
}

void MessageOverlay::setMinimumDismissTimeInterval(double seconds)
{
    // Negative values clamp to zero, so only the length-based time applies.
    g_minimumSeconds = qMax(0.0, seconds);
}

MessageOverlay::Style MessageOverlay::defaultStyle()
{
    return g_defaultStyle;
}

double MessageOverlay::minimumDismissTimeInterval()
{
    return g_minimumSeconds;
}

void MessageOverlay::setHostWindow(QWidget *window)
{
    g_hostWindow = window;
}

int MessageOverlay::displayDurationMs(const QString &text)
{
    // For 10 characters: 0.5 + 0.6 = 1.1 s, 1100 ms; with a 2.0 s minimum the result is 2000 ms.
    const double byLength = 0.5 + 0.06 * double(text.length());
    return int(qRound(qMax(g_minimumSeconds, byLength) * 1000.0));
}

void MessageOverlay::showInfo(const QString &text, const QObject *owner)
{
    shared()->present(Kind::Info, text, false, owner);
}

void MessageOverlay::showStatus(const QString &text, const QObject *owner)
{
    // Differs from showInfo only in catching touches.
    shared()->present(Kind::Info, text, true, owner);
}

void MessageOverlay::showError(const QString &text)
{
    shared()->present(Kind::Error, text, false);
}

void MessageOverlay::showSuccess(const QString &text)
{
    shared()->present(Kind::Success, text, false);
}

void MessageOverlay::dismiss()
{
    shared()->hideNow();
}

void MessageOverlay::dismiss(const QObject *owner)
{
    MessageOverlay *overlay = shared();
    // A null owner hides nothing, so an unowned message cannot be dismissed this way.
    if (owner && overlay->m_owner == owner)
        overlay->hideNow();
}

void MessageOverlay::forgetOwner()
{
    // Drops the destroyed() link, so an earlier owner dying no longer hides a later message.
    disconnect(m_ownerGone);
    m_ownerGone = {};
    m_owner = nullptr;
}

int MessageOverlay::remainingMs() const
{
    return int(m_dismissTimer.remainingMs());
}

void MessageOverlay::present(Kind kind, const QString &text, bool catches, const QObject *owner)
{
    forgetOwner();
    if (owner) {
        m_owner = owner;
        m_ownerGone = connect(owner, &QObject::destroyed, this, [this] { hideNow(); });
    }
    m_kind = kind;
    m_text = text;
    m_style = g_defaultStyle;
    m_catches = catches;
    setAttribute(Qt::WA_TransparentForMouseEvents, !catches);
    // Stopped first, so the timer of a replaced error or success cannot hide a newer spinner
    // message.
    m_dismissTimer.stop();
    if (kind == Kind::Info) {
        m_spinTimer.start();
    } else {
        m_spinTimer.stop();
        // Milliseconds back to seconds: 1100 becomes 1.1.
        m_dismissTimer.setInterval(displayDurationMs(text) / 1000.0);
        m_dismissTimer.start();
    }
    attach();
    update();
}

void MessageOverlay::attach()
{
    QWidget *host = findHost();
    // Reparenting happens only when the host changes, so filter and layersChanged connection move
    // with it.
    if (host != m_host) {
        if (m_host)
            m_host->removeEventFilter(this);
        disconnect(m_layersChanged);
        m_host = host;
        // Qt hides a widget whose parent changes, hence the show() below.
        setParent(host);
        if (host)
            host->installEventFilter(this);
        if (auto *window = qobject_cast<Window *>(host))
            m_layersChanged = connect(window, &Window::layersChanged, this, &MessageOverlay::restack);
    }
    if (!m_host)
        return; // no window yet: the state is kept and readable
    setGeometry(m_host->rect());
    show();
    restack();
}

// Raises over every sibling first, then steps back under the first modal layer that layers()
// lists, if any.
void MessageOverlay::restack()
{
    if (!isShowing() || !m_host)
        return;
    raise();
    auto *window = qobject_cast<Window *>(m_host.data());
    if (!window)
        return;
    // An alert or a sheet is answered first: the box would hide the middle of it (its text, its buttons).
    for (QWidget *layer : window->layers()) {
        if (Window::modalLayerOf(layer)) {
            stackUnder(layer);
            return;
        }
    }
}

void MessageOverlay::hideNow()
{
    forgetOwner();
    m_dismissTimer.stop();
    m_spinTimer.stop();
    m_kind = Kind::None;
    m_text.clear();
    m_catches = false;
    // Back to click-through, so a hidden overlay cannot swallow touches.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
}

bool MessageOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    // A screen presented after the message is laid over the window and raised there: the message goes back on
    // top once that is done, so what it says is seen over the new screen.
    if (watched == m_host && event->type() == QEvent::ChildAdded && isShowing()
        && static_cast<QChildEvent *>(event)->child() != this)
        QMetaObject::invokeMethod(this, [this] { restack(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void MessageOverlay::paintEvent(QPaintEvent *)
{
    // Nothing is drawn once the message is gone.
    if (m_kind == Kind::None)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = m_style == Style::Dark;
    const QColor boxColor = dark ? QColor(0, 0, 0, 220) : QColor(255, 255, 255, 240);
    const QColor fg = dark ? Qt::white : Qt::black;

    QFont font = this->font();
    font.setPixelSize(15);
    const QFontMetrics fm(font);
    // Text wraps at the width less 80, never narrower than 100.
    const int maxTextWidth = qMax(100, width() - 80);
    const QRect textBounds = m_text.isEmpty()
        ? QRect()
        : fm.boundingRect(QRect(0, 0, maxTextWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    const int iconSize = 28;
    const int boxW = qMax(100, textBounds.width() + 32);
    // Text bounds 200×18 give a box 232 wide and 24+28+12+18+20 = 102 high; empty text gives 72.
    const int boxH = 24 + iconSize + (m_text.isEmpty() ? 0 : 12 + textBounds.height()) + 20;
    const QRect box((width() - boxW) / 2, (height() - boxH) / 2, boxW, boxH);
    p.setPen(Qt::NoPen);
    p.setBrush(boxColor);
    p.drawRoundedRect(box, 14, 14);

    const QRect icon(box.center().x() - iconSize / 2, box.top() + 24, iconSize, iconSize);
    QPen pen(fg, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (m_kind) {
    case Kind::Info:
        // Qt angles are sixteenths of a degree; a 270° arc whose start moves by -30° each tick
        // turns clockwise.
        p.drawArc(icon, -m_spinAngle * 16, 270 * 16);
        break;
    case Kind::Error:
        p.drawLine(icon.topLeft() + QPoint(5, 5), icon.bottomRight() - QPoint(5, 5));
        p.drawLine(icon.topRight() + QPoint(-5, 5), icon.bottomLeft() + QPoint(5, -5));
        break;
    case Kind::Success: {
        QPainterPath tick;
        tick.moveTo(icon.left() + 3, icon.center().y());
        tick.lineTo(icon.left() + 11, icon.bottom() - 5);
        tick.lineTo(icon.right() - 3, icon.top() + 5);
        p.drawPath(tick);
        break;
    }
    case Kind::None:
        break;
    }
    if (!m_text.isEmpty()) {
        p.setFont(font);
        p.setPen(fg);
        // Starts 12 below the icon and is inset 16 each side, matching the 32 added to the box
        // width.
        const QRect textRect(box.left() + 16, icon.bottom() + 12, box.width() - 32, textBounds.height());
        p.drawText(textRect, Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    }
}

} // namespace tk

#include "moc_MessageOverlay.cpp"
