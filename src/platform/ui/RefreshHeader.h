#pragma once
// Pull-to-refresh for a table: a strip above the rows that a pull down past its height (at the table's top)
// sets refreshing, which runs the action; the owner ends it when its data arrived.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace tk {

class TableView;

class RefreshHeader : public View
{
    Q_OBJECT
public:
    enum class State { Idle, Pulling, Refreshing };
    static constexpr int kHeight = 54;

    // The action runs on each begin of refreshing; `receiver` bounds its life.
    RefreshHeader(QObject *receiver, std::function<void()> action, QWidget *parent = nullptr);
    ~RefreshHeader() override;

    // Installs the header on the table (the table owns it; a header installed before is removed).
    void attachTo(TableView *table);
    TableView *table() const;
    // The header installed on a table, or nullptr.
    static RefreshHeader *of(const TableView *table);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    // Shows the header refreshing and runs the action (nothing when it already refreshes).
    void beginRefreshing();
    void endRefreshing();
    // The text on display.
    QString stateText() const;

    bool isHeaderHidden() const { return m_hidden; }
    void setHeaderHidden(bool hidden);

    // How far a pull must go to refresh.
    int triggerDistance() const { return kHeight; }
    // The current pull (0 when none).
    int pullDistance() const { return m_pull; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(State state);
    void place();
    bool insideTable(QObject *object) const;

    QPointer<QObject> m_receiver;
    std::function<void()> m_action;
    QPointer<TableView> m_table;
    QLabel *m_label;
    State m_state = State::Idle;
    bool m_hidden = false;
    bool m_tracking = false;
    int m_pressY = 0;
    int m_pull = 0;
    int m_wheelPull = 0;
    QMargins m_insetBefore;
};

} // namespace tk
