/*
 * Runs the waybill search screen as a table controller that is also the delegate of its search
 * bar, history header, result rows and payments. The table has two modes, chosen by isSearching.
 * While the bar holds focus, the table shows the cached history keywords under a header. Otherwise
 * it shows the orders of the last result, with an empty view when there are none. A search stores
 * the keyword, drops the old result and loads through a lazily made API manager. Its success
 * callback records the keyword in the history and swaps in the new result. After a payment, the
 * next appearance reruns the shown keyword.
 */
#include "orders/TNOrderSearchViewController.h"

#include <QDebug>
#include <algorithm>
#include <QEvent>

#include "orders/TNOrderDetailPush.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderSearchHistoryCell.h"
#include "orders/TNOrderSearchHistoryManager.h"
#include "orders/TNOrderSearchReformer.h"
#include "orders/TNOrderSearchTitleView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNOrderSearchViewController)

namespace {
// These reuse identifiers go both to registerCellClasses and to dequeueReusableCell. If a dequeued
// cell is of another class, the qobject_cast in cellForRowAtIndexPath yields null.
const QString kHistoryCell = QStringLiteral("TNOrderSearchHistoryCell");
const QString kOrderSearchScreenItemCell = QStringLiteral("TNOrderListItemCell");
} // namespace

TNOrderSearchViewController::TNOrderSearchViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .animated = true,
                .background = BarLook::Background::Opaque});
}

TNOrderSearchViewController::~TNOrderSearchViewController() = default;

void TNOrderSearchViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setEstimatedRowHeight(44);
    registerCellClasses({kHistoryCell, kOrderSearchScreenItemCell});
}

void TNOrderSearchViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    // Rows come from data: cells that scroll off serve other rows.
    tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    setTitle(QStringLiteral("运单搜索"));
    // The search bar becomes the table header, so it scrolls with the rows, and placeEmptyView
    // leaves its height uncovered.
    tk::SearchBar *bar = searchController()->searchBar();
    tableView()->setTableHeaderView(bar);
    // This is called for its side effect: it builds the hidden empty view and installs the table's
    // event filter before any result arrives.
    emptyView();
    // Presented at once: the bar takes the keyboard, so the screen opens on the history.
    searchController()->setActive(true);
}

tk::SearchController *TNOrderSearchViewController::searchController()
{
    // The controller is built on first use, so every accessor shares one instance. The member is a
    // QPointer, so if the controller is destroyed, the next call builds a new one.
    if (!m_searchController) {
        m_searchController = new tk::SearchController(nullptr, this);
        // There is no dimming and the navigation bar stays, so the history rows under the bar
        // remain visible while it is active.
        m_searchController->setDimsBackgroundDuringPresentation(false);
        m_searchController->setHidesNavigationBarDuringPresentation(false);
        // The controller is its own results updater, but updates are ignored below; a request only
        // starts from the search button or a history tap.
        m_searchController->setSearchResultsUpdater(this);
        m_searchController->setDelegate(this);
        tk::SearchBar *bar = m_searchController->searchBar();
        bar->setObjectName(QStringLiteral("searchBar"));
        bar->setShowsCancelButton(true);
        bar->setDelegate(this);
        bar->setBarTintPattern(tk::Image::named(QStringLiteral("topbar.png")).image());
        bar->setTintColor(Qt::white);
    }
    return m_searchController;
}

std::shared_ptr<TNAPIOrderSearchManager> TNOrderSearchViewController::orderSearchManager()
{
    // The manager is made once and reused for every loadData. The params lambda reads the bar text
    // when the request is built, so whatever the bar holds at that moment is sent.
    if (!m_orderSearchManager) {
        m_orderSearchManager = calls().make<TNAPIOrderSearchManager>({
            // The keyword exactly as typed.
            .params =
                [this] {
                    return QVariantMap { { QStringLiteral("keyword"), searchController()->searchBar()->text() } };
                },
            .success = [this](RTAPIBaseManager *m) { showResult(m); },
            // A refusal says why in its "desc" (a keyword too long).
            .failureText = QStringLiteral("服务繁忙, 请稍后再试"),
        });
    }
    return m_orderSearchManager;
}

TNEmptyView *TNOrderSearchViewController::emptyView()
{
    if (!m_emptyView) {
        // The empty view starts at the view's rect and is parented to the table. placeEmptyView
        // later fits it to the viewport below the search bar.
        m_emptyView = new TNEmptyView(view()->rect(), QStringLiteral("暂无记录"), tableView());
        m_emptyView->setObjectName(QStringLiteral("emptyView"));
        m_emptyView->hide();
        // The filter catches table resizes and layout requests, so the empty view follows the
        // viewport.
        tableView()->installEventFilter(this);
    }
    return m_emptyView;
}

bool TNOrderSearchViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The empty view is placed before the base filter runs, and the event is not consumed.
    if (watched == tableView() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeEmptyView();
    return TNTableViewController::eventFilter(watched, event);
}

void TNOrderSearchViewController::placeEmptyView()
{
    if (!m_emptyView)
        return;
    // Under the search bar, which stays in reach.
    const QRect area = tableView()->viewport()->geometry();
    // The bar height is clamped to the viewport. For example, a 44 high bar over a 30 high
    // viewport starts the view 30 down with zero height, instead of a negative one.
    const int top = std::clamp(searchController()->searchBar()->height(), 0, area.height());
    m_emptyView->setGeometry(area.x(), area.y() + top, area.width(), area.height() - top);
    m_emptyView->raise();
}

bool TNOrderSearchViewController::isSearching() const
{
    // This is false until the search controller exists. Focus on the bar is the only test, so an
    // active controller whose bar has resigned counts as result mode.
    return m_searchController && m_searchController->searchBar()->isFirstResponder();
}

QStringList TNOrderSearchViewController::histories()
{
    // The keywords are cached until reset. showResult and the clear action reset the cache, so the
    // next call rereads the store.
    if (!m_histories)
        m_histories = TNOrderSearchHistoryManager::instance()->histories();
    return *m_histories;
}

QList<std::shared_ptr<TNOrderInfo>> TNOrderSearchViewController::orders() const
{
    // The list is empty both when there is no result and when a result has no data list.
    return m_searchResult ? m_searchResult->data().value_or(QList<std::shared_ptr<TNOrderInfo>>())
                          : QList<std::shared_ptr<TNOrderInfo>>();
}

int TNOrderSearchViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    // Only section 0 has rows, and the count follows the mode. Any mode switch therefore needs a
    // reloadData, as searchBarTextDidBeginEditing and search both do.
    if (section != 0)
        return 0;
    return int(isSearching() ? histories().size() : orders().size());
}

tk::TableViewCell *TNOrderSearchViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                      const tk::IndexPath &indexPath)
{
    if (isSearching()) {
        // A dequeued cell of another class makes the cast null, and that null is returned
        // unchanged.
        auto *cell = qobject_cast<TNOrderSearchHistoryCell *>(tableView->dequeueReusableCell(kHistoryCell, indexPath));
        if (cell)
            cell->titleLabel()->setText(histories().value(indexPath.row()));
        return cell;
    }
    auto *cell
        = qobject_cast<TNOrderListItemCell *>(tableView->dequeueReusableCell(kOrderSearchScreenItemCell, indexPath));
    if (cell) {
        // The controller receives the row's action button taps through
        // didTouchUpOrderItemActionButton.
        cell->setDelegate(this);
        // An index past the end gives a null order through QList::value instead of failing.
        cell->setOrderInfo(orders().value(indexPath.row()));
    }
    return cell;
}

std::optional<qreal> TNOrderSearchViewController::heightForHeaderInSection(tk::TableView *, int)
{
    // The header appears only in history mode with at least one keyword; otherwise the height is
    // 0, so no space is reserved.
    return isSearching() && !histories().isEmpty() ? TNOrderSearchTitleView::kHeight : 0;
}

QWidget *TNOrderSearchViewController::viewForHeaderInSection(tk::TableView *, int)
{
    if (!isSearching() || histories().isEmpty())
        return nullptr;
    // A new header is made on each call, with this controller as its delegate, so its clear button
    // reaches didTouchUpClearButton.
    auto *header = new TNOrderSearchTitleView;
    header->setDelegate(this);
    return header;
}

void TNOrderSearchViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (isSearching()) {
        const QString keyword = histories().value(indexPath.row());
        // Tapping a keyword runs it as if it were typed and submitted: the bar takes the text,
        // then the search button path drops focus and searches.
        searchController()->searchBar()->setText(keyword);
        searchBarSearchButtonClicked(searchController()->searchBar());
        return;
    }
    // In result mode, a tap opens the order's detail.
    TNOrderDetailPush::push(this, orders().value(indexPath.row()));
}

void TNOrderSearchViewController::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    // Only a payment since the last appearance triggers a rerun. The flag is cleared before the
    // checks, so one payment reruns at most once.
    if (!m_paidSinceShown)
        return;
    m_paidSinceShown = false;
    // The same keyword again, the rows kept until the answer; the history already holds it.
    if (m_shownKeyword.isEmpty() || isSearching())
        return;
    // The shown keyword is put back into the bar because the params read the bar text.
    // m_searchedKeyword is cleared so showResult does not add the keyword to the history again,
    // and the old rows stay until the answer replaces them.
    searchController()->searchBar()->setText(m_shownKeyword);
    m_searchedKeyword.clear();
    orderSearchManager()->loadData();
}

void TNOrderSearchViewController::didTouchUpOrderItemActionButton(tk::Button *button,
                                                                 const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    // Only the pay button's tag acts; a null sender or any other action button is ignored.
    if (!button || button->tag() != TNOrderListItemCell::kPayTag)
        return;
    // This controller is passed as the payment delegate, so a successful payment reaches
    // paymentSuccess and sets the rerun flag.
    TNOrderDetailPush::pushPayment(this, orderInfo, this);
}

void TNOrderSearchViewController::paymentSuccess(const std::shared_ptr<TNOrderInfo> &) { m_paidSinceShown = true; }

// This is left empty on purpose: results change only on submit, not on each keystroke.
void TNOrderSearchViewController::updateSearchResultsForSearchController(tk::SearchController *) {}

void TNOrderSearchViewController::searchBarTextDidBeginEditing(tk::SearchBar *)
{
    // Starting to edit switches to history mode. The reload shows the keywords, and the empty
    // view, which only describes results, is hidden.
    tableView()->reloadData();
    emptyView()->hide();
}

void TNOrderSearchViewController::searchBarSearchButtonClicked(tk::SearchBar *searchBar)
{
    // Focus is dropped first, so history mode ends before search reloads the table with results.
    searchBar->resignFirstResponder();
    const QString keyword = searchBar->text();
    qInfo().noquote() << "search keyword:" << keyword;
    // An empty keyword only closes the keyboard: no request is sent and nothing is added to the
    // history.
    if (keyword.isEmpty())
        return;
    search(keyword);
}

void TNOrderSearchViewController::search(const QString &keyword)
{
    // Two keywords are kept. m_searchedKeyword marks a search whose success adds it to the
    // history. m_shownKeyword is what a rerun after payment repeats.
    m_searchedKeyword = keyword;
    m_shownKeyword = keyword;
    // The earlier result goes at once, so no row of it stands beside the new keyword while the answer comes.
    m_searchResult = nullptr;
    tableView()->reloadData();
    emptyView()->hide();
    orderSearchManager()->loadData();
}

void TNOrderSearchViewController::showResult(RTAPIBaseManager *manager)
{
    // Only a keyword the service searched goes into the history.
    if (!m_searchedKeyword.isEmpty()) {
        // The cache is dropped so the next histories() call rereads the store with this keyword
        // first.
        m_histories.reset();
        TNOrderSearchHistoryManager::instance()->addHistory(m_searchedKeyword);
    }
    // The reformer turns the manager's answer into the result whose data list orders() reads.
    m_searchResult = manager->fetch<std::shared_ptr<TNOrderSearchResult>>(TNOrderSearchReformer::instance());
    tableView()->reloadData();
    // The empty view shows only in result mode with no orders, for example an answer without a
    // data list.
    emptyView()->setVisible(!isSearching() && orders().isEmpty());
    // The view is placed again because the table may not have resized since the empty view was
    // built at the view's rect.
    placeEmptyView();
}

void TNOrderSearchViewController::searchBarCancelButtonClicked(tk::SearchBar *)
{
    // Cancel leaves the screen by popping it; without a navigation controller, nothing happens.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void TNOrderSearchViewController::didTouchUpClearButton(tk::Button *)
{
    auto *alert = new tk::AlertController(QString(), QStringLiteral("确定清空历史搜索吗?"), tk::AlertController::Style::Alert);
    alert->setObjectName(QStringLiteral("clearHistoryAlert"));
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    // A guarded pointer is used: if the controller is gone before the user confirms, the action
    // does nothing.
    const QPointer<TNOrderSearchViewController> self(this);
    alert->addAction(QStringLiteral("确定"), tk::AlertAction::Style::Destructive, [self](tk::AlertAction *) {
        if (!self)
            return;
        // The handler clears the store, drops the cache and reloads, so the history rows and their
        // header disappear. The cancel action has no handler and only closes the alert.
        TNOrderSearchHistoryManager::instance()->clearHistory();
        self->m_histories.reset();
        self->tableView()->reloadData();
    });
    presentViewController(alert, true);
}

#include "moc_TNOrderSearchViewController.cpp"
