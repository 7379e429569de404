/*
 * Drives loading through one manager: send() cancels what runs, stores the parameters and page and
 * sets m_load, and the TNCalls hooks route each outcome to answered() or answerFailed().
 * answered() reads "data" as the whole list or as {page, total, rows}, drops an answer for another
 * page, and hands rows to takeRows(), or for a refresh to refreshed(), which asks page after page
 * into a gathered set. Each ending path sets m_load back to None, settles the views through
 * updateViews() and emits loadEnded.
 */
#include "ui/TNPagedListBase.h"

#include "model/TNJsonDocument.h"
#include "net/RTAPIBaseManager.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "ui/TNEmptyView.h"
#include "ui/TNUIUtils.h"

#include <utility>

namespace {
const QString kPage = QStringLiteral("page");
const QString kRows = QStringLiteral("rows");
} // namespace

TNPagedListBase::TNPagedListBase(std::shared_ptr<RTAPIBaseManager> manager, int rowsPerPage, QObject *parent)
    : QObject(parent),
      m_manager(std::move(manager)),
      m_rowsPerPage(std::max(0, rowsPerPage)),
      m_calls(&TNUIUtils::showErrorMsg)
{
    // This also fires for the loadEnded the destructor emits; exchange clears the owner, so a
    // later ending with no new showLoading() hides nothing.
    connect(this, &TNPagedListBase::loadEnded, this, [this] {
        if (const QPointer<QObject> owner = std::exchange(m_loadingOwner, nullptr))
            TNUIUtils::hideMsg(owner);
    });
    answerManager();
}

void TNPagedListBase::showLoading(QObject *screen)
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    // An info message is replaced; a message of another kind stays and no owner is recorded, so
    // loadEnded hides nothing.
    if (overlay->isShowing() && overlay->kind() != tk::MessageOverlay::Kind::Info)
        return;
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."), screen);
    m_loadingOwner = screen;
}

void TNPagedListBase::setFailureText(const QString &text)
{
    m_failureText = text;
    answerManager();
}

void TNPagedListBase::answerManager()
{
    if (!m_manager)
        return;
    // params reads m_asked at call time, so the manager sends what the latest send() stored.
    m_calls.attach(m_manager, {
                                  .params = [this] { return m_asked; },
                                  .success = [this](RTAPIBaseManager *m) { answered(m); },
                                  .failure = [this](RTAPIBaseManager *m) { answerFailed(m); },
                                  .failureText = m_failureText,
                              });
}

TNPagedListBase::~TNPagedListBase()
{
    const bool wasLoading = isLoading();
    m_calls.cancelAll();
    m_load = Load::None;
    // Whoever waits for the load (a "加载中..." shown for it) learns it is over.
    if (wasLoading)
        emit loadEnded();
}

void TNPagedListBase::reload() { send(Load::FirstPage, 1); }

void TNPagedListBase::refresh()
{
    // Example: with pages 1–3 held, m_refreshUntil becomes 3 and pages 1, 2 and 3 are asked in
    // turn; with nothing held or no paging, page 1 simply replaces everything.
    if (!m_loaded || m_page < 1 || m_rowsPerPage == 0) {
        reload();
        return;
    }
    m_refreshUntil = m_page;
    send(Load::Refresh, 1);
}

void TNPagedListBase::loadMore()
{
    if (isLoading() || !m_loaded || !m_hasMore) {
        updateViews(); // a footer that began refreshing for nothing stops
        return;
    }
    send(Load::NextPage, m_page + 1);
}

void TNPagedListBase::clear()
{
    // With the requests cancelled and m_load at None, answered() and answerFailed() ignore any
    // late answer.
    if (m_manager)
        m_manager->cancelAllRequests();
    const bool wasLoading = isLoading();
    m_load = Load::None;
    m_page = 0;
    m_hasMore = false;
    m_loaded = false;
    dropRows();
    dropGathered();
    rowsChanged();
    scrollToTop();
    if (wasLoading)
        emit loadEnded();
}

void TNPagedListBase::scrollToTop()
{
    if (m_table)
        m_table->setContentOffset(QPoint(0, 0));
}

void TNPagedListBase::send(Load load, qint64 page)
{
    if (!m_manager)
        return;
    // A new load cancels the running one, so no earlier answer arrives after it (whatever the manager's policy).
    m_manager->cancelAllRequests();
    if (load != Load::Refresh)
        dropGathered(); // a refresh that was running counts no more
    QVariantMap params = m_extraParams ? m_extraParams() : QVariantMap();
    // Unpaged mode sends only the extra parameters; otherwise the page keys overwrite extra
    // parameters of the same name.
    if (m_rowsPerPage > 0) {
        params.insert(kPage, page);
        params.insert(kRows, m_rowsPerPage);
    }
    m_asked = params;
    m_askedPage = page;
    m_load = load;
    updateViews();
    // Parameters refused or no network report at once, through answerFailed().
    m_manager->loadData();
}

void TNPagedListBase::answered(RTAPIBaseManager *manager)
{
    // Not asked by the list (cleared since), or an earlier request while a later one runs.
    if (m_load == Load::None || manager->isLoading())
        return;
    // Reset first so each early return below ends the load; the refresh branch sets it back.
    const Load load = std::exchange(m_load, Load::None);
    const bool first = load == Load::FirstPage;

    const TNJsonValue data = manager->fetchedJson() ? manager->fetchedJson()->root().value("data") : TNJsonValue();
    TNJsonValue list;
    qint64 answeredPage = m_askedPage;
    qint64 total = -1;
    // An array or unpaged answer is the complete list with total 1, so page 1 has no more. An
    // array answering page 2 is beyond that total, so no rows are taken and paging ends.
    if (m_rowsPerPage == 0 || data.isArray()) {
        list = data; // the whole list
        total = 1;
    } else if (data.isObject()) {
        list = data.value("rows");
        // A missing or non-integer page is taken as the asked one; a missing total stays -1,
        // meaning unknown.
        if (data.value("page").type() == TNJsonValue::Type::Integer)
            answeredPage = data.value("page").toInteger();
        if (data.value("total").type() == TNJsonValue::Type::Integer)
            total = data.value("total").toInteger();
    }
    if (answeredPage != m_askedPage) {
        dropGathered();
        updateViews(); // an answer for another page
        emit loadEnded();
        return;
    }

    // Total 0 counts as 1, so an empty list's page 1 is not beyond it; page 1 is never beyond, so
    // reload() always replaces the rows.
    const bool beyondTotal = total >= 0 && answeredPage > std::max<qint64>(total, 1);
    if (load == Load::Refresh) {
        m_load = Load::Refresh; // until its last page
        refreshed(list, answeredPage, total, beyondTotal);
        return;
    }
    const int inPage = beyondTotal ? 0 : takeRows(list, first);
    if (first) {
        m_loaded = true;
        m_page = 1;
    } else if (inPage > 0) {
        m_page = answeredPage;
    }
    m_hasMore = hasMoreAfter(answeredPage, inPage, total, beyondTotal);
    rowsChanged();
    if (first)
        scrollToTop();
    emit loadEnded();
}

bool TNPagedListBase::hasMoreAfter(qint64 page, int inPage, qint64 total, bool beyondTotal) const
{
    // Example with 20 per page: no total and 20 rows means more, 13 rows means none; total 5 at
    // page 5 means none.
    if (m_rowsPerPage == 0 || inPage == 0 || beyondTotal)
        return false;
    if (total >= 0)
        return page < total;
    return inPage >= m_rowsPerPage; // no total: a full page may have another after it
}

void TNPagedListBase::refreshed(const TNJsonValue &list, qint64 page, qint64 total, bool beyondTotal)
{
    const int inPage = beyondTotal ? 0 : gatherRows(list, page == 1);
    const bool more = hasMoreAfter(page, inPage, total, beyondTotal);
    // Stops at the page held before the refresh even when more exist, so the refreshed list does
    // not grow.
    if (more && page < m_refreshUntil) {
        send(Load::Refresh, page + 1);
        return;
    }
    // The last page held before, or the service has fewer now: the gathered rows take the held ones' place.
    m_load = Load::None;
    takeGathered();
    // Example: refreshing 3 pages where page 3 now comes back empty leaves m_page at 2; an empty
    // page 1 keeps 1.
    m_page = (inPage > 0 || page == 1) ? page : page - 1;
    m_hasMore = more;
    rowsChanged();
    emit loadEnded();
}

void TNPagedListBase::answerFailed(RTAPIBaseManager *manager)
{
    if (m_load == Load::None || manager->isLoading())
        return;
    m_load = Load::None;
    // A failing refresh's gathered rows are dropped; the held rows stay.
    dropGathered();
    updateViews();
    emit failed(manager);
    emit loadEnded();
}

void TNPagedListBase::rowsChanged()
{
    if (m_table)
        m_table->reloadData();
    updateViews();
    emit changed();
}

void TNPagedListBase::bind(tk::TableView *table, const Binding &binding)
{
    m_table = table;
    if (!table)
        return;
    if (binding.pullDown) {
        // Pull-down runs reload(), not refresh(), so it replaces the rows and scrolls to the top.
        m_header = new tk::RefreshHeader(this, [this] { reload(); });
        m_header->attachTo(table);
    }
    // Unpaged lists get no footer because there is nothing more to load.
    if (m_rowsPerPage > 0) {
        m_footer = new tk::LoadMoreFooter(this, [this] { loadMore(); });
        m_footer->attachTo(table);
    }
    m_emptyView = new TNEmptyView(table->rect(), binding.emptyText);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    table->setEmptyView(m_emptyView, binding.headerRows);
    updateViews();
}

tk::TableView *TNPagedListBase::table() const { return m_table; }
TNEmptyView *TNPagedListBase::emptyView() const { return m_emptyView; }
tk::RefreshHeader *TNPagedListBase::refreshHeader() const { return m_header; }
tk::LoadMoreFooter *TNPagedListBase::loadMoreFooter() const { return m_footer; }

void TNPagedListBase::updateViews()
{
    // During a first-page load the header keeps spinning; every other state stops it.
    if (m_header && m_load != Load::FirstPage)
        m_header->endRefreshing();
    if (m_footer) {
        m_footer->setFooterHidden(!m_loaded || count() == 0);
        // While the next page loads, the footer shows its loading.
        if (m_load != Load::NextPage) {
            if (m_hasMore)
                m_footer->endRefreshing();
            else
                m_footer->endRefreshingWithNoMoreData();
        }
    }
    if (m_emptyView)
        m_emptyView->setVisible(m_loaded && count() == 0);
}

#include "moc_TNPagedListBase.cpp"
