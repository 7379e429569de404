#include "member/TNMessageListViewController.h"

#include <QSet>

#include "app/TNEvents.h"
#include "app/TNOrderDetailScreen.h"
#include "member/TNOrderMessageListItemCell.h"
#include "model/TNOrderMessageListReformer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNMessageListViewController)

namespace {
const QString kItemCell = QStringLiteral("TNOrderMessageListItemCell");
} // namespace

TNMessageListViewController::TNMessageListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QString TNMessageListViewController::titleOf(qint64 messageType)
{
    switch (messageType) {
    case 1:
        return QStringLiteral("运单消息");
    case 2:
        return QStringLiteral("系统消息");
    case 3:
        return QStringLiteral("优惠消息");
    default:
        return {};
    }
}

void TNMessageListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    // Rows come from data: cells that scroll off serve other messages.
    tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    registerCellClasses({kItemCell});
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    const QString title = titleOf(m_messageType);
    if (!title.isEmpty())
        setTitle(title);
    m_header = new tk::RefreshHeader(this, [this] { reloadData(); });
    m_header->attachTo(tableView());
    m_footer = new tk::LoadMoreFooter(this, [this] { loadMoreData(); });
    m_footer->attachTo(tableView());
    m_emptyView = new TNEmptyView(tableView()->rect(), QStringLiteral("暂无记录"));
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    tableView()->addOverlayView(m_emptyView);
    updateViews();
    reloadData();
}

std::shared_ptr<TNAPIMessageListManager> TNMessageListViewController::messageListManager()
{
    if (!m_messageListManager) {
        TNCalls::Hooks hooks;
        hooks.params = [this] {
            QVariantMap params = m_pageParam.toDictionary();
            params.insert(QStringLiteral("type"), m_messageType);
            return params;
        };
        hooks.success = [this](RTAPIBaseManager *manager) { loaded(manager); };
        hooks.failure = [this](RTAPIBaseManager *) { loadFailed(); };
        m_messageListManager = calls().make<TNAPIMessageListManager>(std::move(hooks));
        // Only the latest load's answer counts.
        m_messageListManager->setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
    }
    return m_messageListManager;
}

void TNMessageListViewController::reloadData() { load(1); }

void TNMessageListViewController::loadMoreData()
{
    if (isLoading() || !m_pageResult || !m_hasMore) {
        updateViews(); // a footer that began loading for nothing stops
        return;
    }
    load(m_pageResult->page() + 1);
}

void TNMessageListViewController::load(qint64 page)
{
    m_pageParam.setPage(page);
    m_loadingPage = page;
    messageListManager()->loadData();
}

void TNMessageListViewController::loaded(RTAPIBaseManager *manager)
{
    const qint64 asked = m_loadingPage;
    m_loadingPage = 0;
    auto next = manager->fetchDataWithReformer(TNOrderMessageListReformer::instance())
                    .value<std::shared_ptr<TNOrderMessageListPageResult>>();
    if (!next) {
        next = std::make_shared<TNOrderMessageListPageResult>();
        next->setPage(asked);
    }
    if (next->page() != asked) {
        updateViews(); // an answer for another page than the one asked
        return;
    }
    const qint64 inPage = next->rows().size();
    if (asked > 1 && m_pageResult) {
        // A row already held is not shown twice; an empty later page leaves the held page as it is.
        QSet<QString> held;
        for (const auto &message : m_pageResult->rows())
            held.insert(message->id());
        auto rows = m_pageResult->rows();
        for (const auto &message : next->rows())
            if (message && !held.contains(message->id()))
                rows.append(message);
        if (inPage == 0)
            next->setPage(m_pageResult->page());
        next->setRows(rows);
    }
    m_pageResult = next;
    m_hasMore = inPage > 0 && next->page() < next->total();
    tableView()->reloadData();
    updateViews();
    messageReadManager()->loadData();
}

void TNMessageListViewController::loadFailed()
{
    m_loadingPage = 0;
    updateViews();
}

void TNMessageListViewController::updateViews()
{
    const bool empty = !m_pageResult || m_pageResult->rows().isEmpty();
    if (m_header && m_loadingPage != 1)
        m_header->endRefreshing();
    if (m_footer) {
        m_footer->setFooterHidden(empty);
        if (m_loadingPage <= 1) {
            if (m_hasMore)
                m_footer->endRefreshing();
            else
                m_footer->endRefreshingWithNoMoreData();
        }
    }
    if (m_emptyView)
        m_emptyView->setVisible(m_pageResult && empty);
}

std::shared_ptr<TNOrderMessage> TNMessageListViewController::messageAt(int row) const
{
    return m_pageResult ? m_pageResult->rows().value(row) : nullptr;
}

int TNMessageListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 && m_pageResult ? int(m_pageResult->rows().size()) : 0;
}

tk::TableViewCell *TNMessageListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                      const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNOrderMessageListItemCell *>(tableView->dequeueReusableCell(kItemCell, indexPath));
    if (cell)
        cell->setMessage(messageAt(indexPath.row()));
    return cell;
}

void TNMessageListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<TNOrderMessage> message = messageAt(indexPath.row());
    tk::NavigationController *navigation = navigationController();
    if (!message || !navigation)
        return;
    if (tk::ViewController *detail = TNOrderDetailScreen::makeWithOrder(message->bizObject()))
        navigation->pushViewController(detail, true);
}

QStringList TNMessageListViewController::unreadIds() const
{
    QStringList ids;
    if (m_pageResult)
        for (const std::shared_ptr<TNOrderMessage> &message : m_pageResult->rows())
            if (message && !message->read())
                ids << message->id();
    return ids;
}

std::shared_ptr<TNAPIMessageReadManager> TNMessageListViewController::messageReadManager()
{
    if (!m_messageReadManager) {
        TNCalls::Hooks hooks;
        hooks.params = [this]() -> QVariantMap {
            const QStringList ids = unreadIds();
            if (ids.isEmpty())
                return {};
            return {{QStringLiteral("ids"), ids.join(QLatin1Char(','))}};
        };
        // Nothing unread: nothing is sent and no event follows.
        hooks.checkParams = [](RTAPIBaseManager *, const QVariantMap &params) { return !params.isEmpty(); };
        hooks.success = [](RTAPIBaseManager *) {
            fd::NotificationCenter::instance().post(TNEvents::kEventMessageRead);
        };
        m_messageReadManager = calls().make<TNAPIMessageReadManager>(std::move(hooks));
    }
    return m_messageReadManager;
}

#include "moc_TNMessageListViewController.cpp"
