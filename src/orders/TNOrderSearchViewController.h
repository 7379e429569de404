#pragma once
// "运单搜索": finds the member's waybills by a keyword through "order/search.do" and lists them with the waybill
// row, unpaged. While the search bar has the keyboard the table lists the keywords searched before, newest
// first, under "历史搜索" with "清空历史搜索". A newer search drops the answer of an older one; starting a search
// clears the shown result. A result row's "立即付款" opens the payment screen of its order, as the list's does; after a
// payment the same search is asked again as the screen comes back, so the results show the order's new state.
// Pushed by the waybill list and the home's search field with the tab bar hidden.
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include "model/TNOrderSearchResult.h"
#include "orders/TNAPIOrderSearchManager.h"
#include "orders/TNOrderListItemCellDelegate.h"
#include "orders/TNOrderPaymentDelegate.h"
#include "orders/TNOrderSearchTitleViewDelegate.h"
#include "platform/ui/SearchController.h"
#include "ui/TNEmptyView.h"
#include "ui/TNTableViewController.h"

class TNOrderSearchViewController : public TNTableViewController,
                                    public tk::SearchResultsUpdating,
                                    public tk::SearchControllerDelegate,
                                    public tk::SearchBarDelegate,
                                    public TNOrderSearchTitleViewDelegate,
                                    public TNOrderListItemCellDelegate,
                                    public TNOrderPaymentDelegate
{
    Q_OBJECT
public:
    explicit TNOrderSearchViewController(QObject *parent = nullptr);
    ~TNOrderSearchViewController() override;

    // History mode while the search bar has the keyboard, result mode otherwise.
    bool isSearching() const;
    // The keywords, read from the store on first use after a search or a clearing.
    QStringList histories();
    // Null before the first answer and while a search runs.
    std::shared_ptr<TNOrderSearchResult> searchResult() const { return m_searchResult; }
    tk::SearchController *searchController();
    std::shared_ptr<TNAPIOrderSearchManager> orderSearchManager();
    TNEmptyView *emptyView();

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<qreal> heightForHeaderInSection(tk::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(tk::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    void updateSearchResultsForSearchController(tk::SearchController *controller) override;
    void searchBarTextDidBeginEditing(tk::SearchBar *searchBar) override;
    void searchBarSearchButtonClicked(tk::SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(tk::SearchBar *searchBar) override;
    void didTouchUpClearButton(tk::Button *button) override;
    void didTouchUpOrderItemActionButton(tk::Button *button, const std::shared_ptr<TNOrderInfo> &orderInfo) override;
    void paymentSuccess(const std::shared_ptr<TNOrderInfo> &orderInfo) override;

protected:
    void configTableView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(const QString &keyword);
    void showResult(RTAPIBaseManager *manager);
    void placeEmptyView();
    QList<std::shared_ptr<TNOrderInfo>> orders() const;

    std::optional<QStringList> m_histories;
    QPointer<tk::SearchController> m_searchController;
    std::shared_ptr<TNAPIOrderSearchManager> m_orderSearchManager;
    std::shared_ptr<TNOrderSearchResult> m_searchResult;
    QString m_searchedKeyword; // the keyword of the search under way, kept in the history once it answered
    QString m_shownKeyword; // the keyword whose answer the results show
    bool m_paidSinceShown = false; // a payment of a result's order: the results are asked again on return
    QPointer<TNEmptyView> m_emptyView;
};
