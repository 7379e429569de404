#include "ui/TNPagedListBase.h"

#include "model/TNJsonDocument.h"
#include "net/RTAPIBaseManager.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "ui/TNEmptyView.h"
#include "ui/TNUIUtils.h"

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
    if (!m_manager)
        return;
    // A new load cancels the running one, so no earlier answer arrives after it.
    m_manager->setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
    answerManager();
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
    m_calls.attach(m_manager, {
                                  .params = [this] { return m_asked; },
                                  .success = [this](RTAPIBaseManager *m) { answered(m); },
                                  .failure = [this](RTAPIBaseManager *m) { answerFailed(m); },
                                  .failureText = m_failureText,
                              });
}

TNPagedListBase::~TNPagedListBase() { m_calls.cancelAll(); }

void TNPagedListBase::reload() { send(Load::FirstPage, 1); }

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
    if (m_manager)
        m_manager->cancelAllRequests();
    const bool wasLoading = isLoading();
    m_load = Load::None;
    m_page = 0;
    m_hasMore = false;
    m_loaded = false;
    dropRows();
    rowsChanged();
    if (wasLoading)
        emit loadEnded();
}

void TNPagedListBase::send(Load load, qint64 page)
{
    if (!m_manager)
        return;
    m_manager->cancelAllRequests();
    QVariantMap params = m_extraParams ? m_extraParams() : QVariantMap();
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
    const bool first = m_load == Load::FirstPage;
    m_load = Load::None;

    const TNJsonValue data = manager->fetchedJson() ? manager->fetchedJson()->root().value("data") : TNJsonValue();
    TNJsonValue list;
    qint64 answeredPage = m_askedPage;
    qint64 total = -1;
    if (m_rowsPerPage == 0 || data.isArray()) {
        list = data; // the whole list
        total = 1;
    } else if (data.isObject()) {
        list = data.value("rows");
        if (data.value("page").type() == TNJsonValue::Type::Integer)
            answeredPage = data.value("page").toInteger();
        if (data.value("total").type() == TNJsonValue::Type::Integer)
            total = data.value("total").toInteger();
    }
    if (answeredPage != m_askedPage) {
        updateViews(); // an answer for another page
        emit loadEnded();
        return;
    }

    const bool beyondTotal = total >= 0 && answeredPage > std::max<qint64>(total, 1);
    const int inPage = beyondTotal ? 0 : takeRows(list, first);
    if (first) {
        m_loaded = true;
        m_page = 1;
    } else if (inPage > 0) {
        m_page = answeredPage;
    }
    if (m_rowsPerPage == 0 || inPage == 0 || beyondTotal)
        m_hasMore = false;
    else if (total >= 0)
        m_hasMore = answeredPage < total;
    else
        m_hasMore = inPage >= m_rowsPerPage; // no total: a full page may have another after it
    rowsChanged();
    emit loadEnded();
}

void TNPagedListBase::answerFailed(RTAPIBaseManager *manager)
{
    if (m_load == Load::None || manager->isLoading())
        return;
    m_load = Load::None;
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
        m_header = new tk::RefreshHeader(this, [this] { reload(); });
        m_header->attachTo(table);
    }
    if (m_rowsPerPage > 0) {
        m_footer = new tk::LoadMoreFooter(this, [this] { loadMore(); });
        m_footer->attachTo(table);
    }
    m_emptyView = new TNEmptyView(table->rect(), binding.emptyText);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    table->setEmptyView(m_emptyView, binding.headerRows);
    updateViews();
}

TNEmptyView *TNPagedListBase::emptyView() const { return m_emptyView; }
tk::RefreshHeader *TNPagedListBase::refreshHeader() const { return m_header; }
tk::LoadMoreFooter *TNPagedListBase::loadMoreFooter() const { return m_footer; }

void TNPagedListBase::updateViews()
{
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
