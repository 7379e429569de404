#pragma once
// What every list of the service's pages shares (waybills, inbox, valuations; the contacts book as one page):
// the page parameters, the rules of paging and the states of the pull-down header, the load-more footer and the
// empty view. It knows no widget until bind(); TNPagedList<T> keeps the typed rows.
//
// The rules:
// - reload() (login, pull-down, filter change) asks page 1, replaces the rows and brings the table to its top;
// - refresh() (appearance) asks the pages already held again, one after the other from page 1, and puts their
//   rows in place of the held ones once the last has come: the rows and the table's position stay;
// - loadMore() asks the held page + 1;
// - only the latest load's answer counts: a new load or a filter change cancels the running one, and an answer
//   for another page than the one asked is dropped;
// - a failure stops header and footer and leaves the rows and the page as they were;
// - an empty page after page 1, a page beyond the total, or the last page ends paging;
// - a row already held is not added again; clear() (logout) forgets the rows and whatever is in flight.
//
// The list cancels its running load itself before each load, so "only the latest counts" holds whatever repeat
// policy the manager declares; the list leaves that policy as declared.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "net/TNCalls.h"

class RTAPIBaseManager;
class TNEmptyView;
class TNJsonValue;
namespace tk {
class LoadMoreFooter;
class RefreshHeader;
class TableView;
} // namespace tk

class TNPagedListBase : public QObject
{
    Q_OBJECT
public:
    // What bind() puts on the table.
    struct Binding
    {
        QString emptyText = QStringLiteral("暂无记录");
        int headerRows = 0;        // the screen's rows above the list's; the empty view lies below them
        bool pullDown = true;      // a pull-down header that reloads
    };
    enum class Load { None, FirstPage, NextPage, Refresh };

    // The list answers `manager` (its parameters and outcomes) and keeps it; a running load is cancelled
    // when the list goes. With `rowsPerPage` 0 the answer's "data" is the whole list: no page parameters
    // are sent and there is nothing to load more.
    TNPagedListBase(std::shared_ptr<RTAPIBaseManager> manager, int rowsPerPage, QObject *parent = nullptr);
    ~TNPagedListBase() override;

    const std::shared_ptr<RTAPIBaseManager> &manager() const { return m_manager; }
    int rowsPerPage() const { return m_rowsPerPage; }
    // Parameters sent with the page parameters (a filter); asked at every load.
    void setExtraParams(std::function<QVariantMap()> params) { m_extraParams = std::move(params); }
    // The screen's text for a failed load, shown by the one failure path of TNCalls ("网络未连接", a refusal's
    // "desc", else this text); empty (the default): a failure shows nothing.
    void setFailureText(const QString &text);

    // "加载中..." for `screen` until the latest load ends, however it ends (also when the list goes); call it just
    // before the load it announces. A message of another kind still on screen (an error, a "评价成功" on the way
    // back) keeps its time instead.
    void showLoading(QObject *screen);

    // Asks page 1; its answer replaces the rows and the table goes back to its top. A running load is cancelled.
    void reload();
    // Asks every page held again, from page 1 on, and replaces the rows with theirs at once when the last one has
    // come, so the person stays on the rows they were at; before a first page it is reload(). A running load is
    // cancelled; a failure keeps the rows and the page as they were.
    void refresh();
    // Asks the held page + 1; nothing while a load runs, before the first page or when paging ended.
    void loadMore();
    // The extra parameters changed: the running load is cancelled and page 1 is asked with the new ones.
    void filterChanged() { reload(); }
    // Forgets the rows and the paging and cancels the running load (logout): nothing asked before counts.
    void clear();

    // Rows shown.
    virtual int count() const = 0;
    // The page the rows reach; 0 before the first answer.
    qint64 page() const { return m_page; }
    bool hasMore() const { return m_hasMore; }
    Load load() const { return m_load; }
    bool isLoading() const { return m_load != Load::None; }
    // A first page has been answered since the list was made or cleared.
    bool isLoaded() const { return m_loaded; }
    // The parameters of the running or the last load.
    QVariantMap askedParams() const { return m_asked; }

    // Puts the pull-down header, the load-more footer and the empty view on the table and keeps them in step
    // with the list; the table's rows are reloaded when the list changes. The screen's data source counts and
    // fills the rows (TNTableViewController::dataRowCount()/configureDataCell()).
    void bind(tk::TableView *table, const Binding &binding);
    void bind(tk::TableView *table) { bind(table, Binding()); }
    tk::TableView *table() const;
    TNEmptyView *emptyView() const;
    // The pull-down header and the load-more footer bind() put on the table (nullptr when none).
    tk::RefreshHeader *refreshHeader() const;
    tk::LoadMoreFooter *loadMoreFooter() const;

signals:
    // The rows were replaced, extended, refiltered or cleared.
    void changed();
    // A load failed; the rows and the page are as they were.
    void failed(RTAPIBaseManager *manager);
    // The latest load ended: answered (also an answer dropped as not the one asked), failed, cleared or cancelled
    // because the list goes.
    void loadEnded();

protected:
    // Puts the rows of `list` (the answer's array, or an invalid value for none): in place of the held ones
    // when `replace`, else after them, leaving out rows already held; answers how many were in the page.
    virtual int takeRows(const TNJsonValue &list, bool replace) = 0;
    virtual void dropRows() = 0;
    // A refresh's pages: gathered apart from the held rows (leaving out rows gathered already; `first` starts
    // afresh), answering how many were in the page; then put in place of the held rows, or dropped.
    virtual int gatherRows(const TNJsonValue &list, bool first) = 0;
    virtual void takeGathered() = 0;
    virtual void dropGathered() = 0;
    // The rows shown changed without a load (a filter on the held rows).
    void rowsChanged();

private:
    void answerManager();
    void send(Load load, qint64 page);
    void answered(RTAPIBaseManager *manager);
    void answerFailed(RTAPIBaseManager *manager);
    void updateViews();
    void scrollToTop();
    void refreshed(const TNJsonValue &list, qint64 page, qint64 total, bool beyondTotal);
    bool hasMoreAfter(qint64 page, int inPage, qint64 total, bool beyondTotal) const;

    std::shared_ptr<RTAPIBaseManager> m_manager;
    int m_rowsPerPage = 0;
    std::function<QVariantMap()> m_extraParams;
    QString m_failureText;
    QVariantMap m_asked;
    qint64 m_askedPage = 0;
    qint64 m_refreshUntil = 0; // the last page a refresh asks
    qint64 m_page = 0;
    bool m_hasMore = false;
    bool m_loaded = false;
    Load m_load = Load::None;
    QPointer<tk::TableView> m_table;
    QPointer<tk::RefreshHeader> m_header;
    QPointer<tk::LoadMoreFooter> m_footer;
    QPointer<TNEmptyView> m_emptyView;
    QPointer<QObject> m_loadingOwner; // the screen whose "加载中..." goes with the load
    // Last: its requests are cancelled before the rest goes.
    TNCalls m_calls;
};
