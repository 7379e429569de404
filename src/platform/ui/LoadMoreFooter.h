#pragma once
// Automatic load-more for a table: a strip under the last row; when a scroll brings it into view it sets
// refreshing and runs the action once, until the owner ends refreshing; "no more data" stops it for good
// (until reset); hidden, it takes no room and fires nothing.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace tk {

class TableView;

class LoadMoreFooter : public View
{
    Q_OBJECT
public:
    enum class State { Idle, Refreshing, NoMoreData };
    static constexpr int kHeight = 44;

    LoadMoreFooter(QObject *receiver, std::function<void()> action, QWidget *parent = nullptr);

    // Installs the footer as the table's footer view (the table owns it).
    void attachTo(TableView *table);
    TableView *table() const;
    static LoadMoreFooter *of(const TableView *table);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    void beginRefreshing();
    // Stops the footer: it is ready to load again, also after it showed no more data (a reloaded first page
    // that has more pages after it).
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();
    QString stateText() const;

    bool isFooterHidden() const { return m_hidden; }
    void setFooterHidden(bool hidden);

    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setState(State state);
    void checkVisible();

    QPointer<QObject> m_receiver;
    std::function<void()> m_action;
    QPointer<TableView> m_table;
    QLabel *m_label;
    State m_state = State::Idle;
    bool m_hidden = false;
};

} // namespace tk
