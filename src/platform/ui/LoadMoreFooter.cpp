#include "platform/ui/LoadMoreFooter.h"

#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tk {

namespace {
const char *kFooterProperty = "tk_loadMoreFooter";
}

LoadMoreFooter::LoadMoreFooter(QObject *receiver, std::function<void()> action, QWidget *parent)
    : View(parent), m_receiver(receiver), m_action(std::move(action)), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("loadMoreFooter"));
    m_label->setObjectName(QStringLiteral("loadMoreFooterLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    // The system font of every label: the application's default family would load a font of its own, with a
    // fallback for the Chinese text.
    m_label->setFont(Font::system(13));
    // Grey by the palette: a style sheet would have the label polished by a style-sheet style when first shown.
    QPalette grey = m_label->palette();
    grey.setColor(QPalette::WindowText, QColor(0x666666));
    grey.setColor(QPalette::Text, QColor(0x666666));
    m_label->setPalette(grey);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setFixedHeight(kHeight);
    m_label->setText(stateText());
}

void LoadMoreFooter::attachTo(TableView *table)
{
    if (!table || table == m_table)
        return;
    m_table = table;
    table->setProperty(kFooterProperty, QVariant::fromValue<QObject *>(this));
    table->setTableFooterView(this);
    // Each scroll that brings the footer into view may load more; a change of content alone does not.
    connect(table, &TableView::didScroll, this, [this] { checkVisible(); });
}

LoadMoreFooter *LoadMoreFooter::of(const TableView *table)
{
    if (!table)
        return nullptr;
    return qobject_cast<LoadMoreFooter *>(table->property(kFooterProperty).value<QObject *>());
}

QString LoadMoreFooter::stateText() const
{
    switch (m_state) {
    case State::Idle: return QStringLiteral("上拉加载更多");
    case State::Refreshing: return QStringLiteral("正在加载...");
    case State::NoMoreData: return QStringLiteral("没有更多数据了");
    }
    return QString();
}

QSize LoadMoreFooter::sizeHint() const
{
    return QSize(375, m_hidden ? 0 : kHeight);
}

void LoadMoreFooter::setFooterHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    // Hidden, it takes no room under the rows.
    setFixedHeight(hidden ? 0 : kHeight);
    m_label->setVisible(!hidden);
    updateGeometry();
    if (m_table)
        m_table->setTableFooterView(this);
}

void LoadMoreFooter::beginRefreshing()
{
    if (m_state != State::Idle || m_hidden)
        return;
    setState(State::Refreshing);
    if (m_receiver && m_action)
        m_action();
}

void LoadMoreFooter::endRefreshing()
{
    if (m_state != State::Idle)
        setState(State::Idle);
}

void LoadMoreFooter::endRefreshingWithNoMoreData()
{
    setState(State::NoMoreData);
}

void LoadMoreFooter::resetNoMoreData()
{
    if (m_state == State::NoMoreData)
        setState(State::Idle);
}

void LoadMoreFooter::setState(State state)
{
    m_state = state;
    m_label->setText(stateText());
}

void LoadMoreFooter::checkVisible()
{
    if (!m_table || m_hidden || m_state != State::Idle || !isVisible())
        return;
    const QScrollBar *bar = m_table->verticalScrollBar();
    // Only a table that scrolls can be scrolled to its end.
    if (bar->maximum() <= bar->minimum())
        return;
    const int footerTop = mapTo(m_table->viewport(), QPoint(0, 0)).y();
    if (footerTop + height() <= m_table->viewport()->height())
        beginRefreshing();
}

void LoadMoreFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the footer loads more too.
    if (rect().contains(event->position().toPoint()))
        beginRefreshing();
}

TableView *LoadMoreFooter::table() const { return m_table; }

} // namespace tk

#include "moc_LoadMoreFooter.cpp"
