#include "platform/ui/RefreshHeader.h"

#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace tk {

namespace {
const char *kHeaderProperty = "tk_refreshHeader";
}

RefreshHeader::RefreshHeader(QObject *receiver, std::function<void()> action, QWidget *parent)
    : View(parent), m_receiver(receiver), m_action(std::move(action)), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("refreshHeader"));
    m_label->setObjectName(QStringLiteral("refreshHeaderLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    // The system font of every label: the application's default family would load a font of its own, with a
    // fallback for the Chinese text.
    m_label->setFont(Font::system(13));
    // Grey by the palette: a style sheet would have the label polished by a style-sheet style when first shown.
    QPalette grey = m_label->palette();
    grey.setColor(QPalette::WindowText, QColor(0x666666));
    grey.setColor(QPalette::Text, QColor(0x666666));
    m_label->setPalette(grey);
    m_label->setText(stateText());
    hide();
}

RefreshHeader::~RefreshHeader()
{
    qApp->removeEventFilter(this);
}

void RefreshHeader::attachTo(TableView *table)
{
    if (!table || table == m_table)
        return;
    if (RefreshHeader *old = of(table); old && old != this)
        old->deleteLater();
    m_table = table;
    table->setProperty(kHeaderProperty, QVariant::fromValue<QObject *>(this));
    // Laid over the top of the table's visible area; the table's rows move down while it shows.
    setParent(table);
    m_insetBefore = table->contentInset();
    // Pulls start on any row, so the header watches the pointer over the whole table.
    qApp->installEventFilter(this);
    connect(table, &TableView::didScroll, this, [this] { place(); });
    place();
}

RefreshHeader *RefreshHeader::of(const TableView *table)
{
    if (!table)
        return nullptr;
    return qobject_cast<RefreshHeader *>(table->property(kHeaderProperty).value<QObject *>());
}

QString RefreshHeader::stateText() const
{
    switch (m_state) {
    case State::Idle: return QStringLiteral("下拉刷新");
    case State::Pulling: return m_pull >= kHeight ? QStringLiteral("松开刷新") : QStringLiteral("下拉刷新");
    case State::Refreshing: return QStringLiteral("正在刷新...");
    }
    return QString();
}

void RefreshHeader::setHeaderHidden(bool hidden)
{
    m_hidden = hidden;
    if (hidden && m_state != State::Refreshing)
        setState(State::Idle);
    place();
}

void RefreshHeader::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    if (m_receiver && m_action)
        m_action();
}

void RefreshHeader::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    setState(State::Idle);
}

void RefreshHeader::setState(State state)
{
    const bool wasRefreshing = m_state == State::Refreshing;
    m_state = state;
    if (state != State::Pulling)
        m_pull = 0;
    m_label->setText(stateText());
    if (m_table) {
        // While refreshing the rows make room for the header.
        if (state == State::Refreshing && !wasRefreshing) {
            m_insetBefore = m_table->contentInset();
            QMargins inset = m_insetBefore;
            inset.setTop(inset.top() + kHeight);
            m_table->setContentInset(inset);
            // Scrolled to the very top, so the header's room above the first row is in view.
            m_table->setContentOffset(QPoint(m_table->contentOffset().x(), -inset.top()));
        } else if (state != State::Refreshing && wasRefreshing) {
            m_table->setContentInset(m_insetBefore);
        }
    }
    place();
}

void RefreshHeader::place()
{
    if (!m_table)
        return;
    const bool shown = !m_hidden && (m_state == State::Refreshing || (m_state == State::Pulling && m_pull > 0));
    // A pull moves the rows down with the finger; refreshing, the inset keeps the header's room.
    m_table->setPullDistance(shown && m_state == State::Pulling ? m_pull : 0);
    if (!shown) {
        hide();
        return;
    }
    // Pulling, the header fills the whole gap above the lowered rows and only grows from the table's top: a
    // see-through widget moved over the rows left them unpainted on a real display once it had to move.
    const int h = m_state == State::Refreshing ? kHeight : m_pull;
    const QRect viewport = m_table->viewport()->geometry();
    int top = viewport.top();
    if (m_state == State::Refreshing) {
        // It sits in the room the rows made for it and scrolls away with them.
        top += m_insetBefore.top() - m_table->verticalScrollBar()->value();
        if (top + h <= viewport.top()) {
            hide();
            return;
        }
    }
    setGeometry(viewport.left(), top, viewport.width(), qMax(1, h));
    // The text sits right above the rows and slides in with them.
    m_label->setGeometry(0, height() - kHeight, width(), kHeight);
    show();
    raise();
}

bool RefreshHeader::insideTable(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return m_table && widget && (widget == m_table->viewport() || m_table->viewport()->isAncestorOf(widget));
}

bool RefreshHeader::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::Wheel)
        return false;
    if (!m_table || m_hidden || !insideTable(watched) || !m_table->isVisible())
        return false;
    const bool atTop = m_table->verticalScrollBar()->value() <= m_table->verticalScrollBar()->minimum();
    switch (type) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_tracking = e->button() == Qt::LeftButton && atTop && m_state != State::Refreshing;
        m_pressY = int(e->globalPosition().y());
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_tracking)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        const int dy = int(e->globalPosition().y()) - m_pressY;
        if (dy <= 0 && m_state != State::Pulling)
            return false;
        m_state = State::Pulling;
        m_pull = qMax(0, dy / 2); // the pull meets resistance, as a finger's does
        m_label->setText(stateText());
        place();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_tracking)
            return false;
        m_tracking = false;
        if (m_state != State::Pulling)
            return false;
        // The action may rebuild the rows, so the widget under the finger is held weakly.
        const QPointer<QWidget> widget = qobject_cast<QWidget *>(watched);
        auto *e = static_cast<QMouseEvent *>(event);
        const Qt::MouseButton button = e->button();
        const Qt::MouseButtons buttons = e->buttons();
        const Qt::KeyboardModifiers modifiers = e->modifiers();
        if (m_pull >= kHeight)
            beginRefreshing();
        else
            setState(State::Idle);
        // A pull is no tap: the row under the finger gets its release far outside itself.
        if (widget) {
            const QPointF outside(-100000, -100000);
            QMouseEvent away(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside), button, buttons,
                             modifiers);
            QCoreApplication::sendEvent(widget, &away);
        }
        return true;
    }
    case QEvent::Wheel: {
        // A two-finger pull on a pad past the top.
        auto *e = static_cast<QWheelEvent *>(event);
        if (!atTop || m_state == State::Refreshing || e->angleDelta().y() <= 0) {
            m_wheelPull = 0;
            return false;
        }
        m_wheelPull += e->angleDelta().y() / 4;
        if (m_wheelPull >= kHeight) {
            m_wheelPull = 0;
            beginRefreshing();
        }
        return false;
    }
    default:
        return false;
    }
}

TableView *RefreshHeader::table() const { return m_table; }

} // namespace tk

#include "moc_RefreshHeader.cpp"
