#pragma once
// The inbox of one message type ("运单消息" for type 1): the member's messages from "message/my.do", page by page,
// each about an order; a tap opens that order's detail with the order the message carries (no request). Every
// page that arrives tells "message/read.do" the unread ids of all rows held and, when that succeeds, posts
// "kEventMessageRead". The list loads once, when the screen is built; pull-down asks page 1 again, load-more the
// held page + 1. Only the latest request's answer counts; a failure stops the spinners and keeps the rows and
// the page; an empty later page, or the last one, ends paging.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "member/TNAPIMessageListManager.h"
#include "member/TNAPIMessageReadManager.h"
#include "model/TNOrderMessageListPageResult.h"
#include "model/TNPageParam.h"
#include "ui/TNEmptyView.h"
#include "ui/TNTableViewController.h"

namespace tk {
class LoadMoreFooter;
class RefreshHeader;
} // namespace tk

class TNMessageListViewController : public TNTableViewController
{
    Q_OBJECT
public:
    explicit TNMessageListViewController(QObject *parent = nullptr);

    qint64 messageType() const { return m_messageType; }
    // Set by the opener before the screen loads.
    Q_INVOKABLE void setMessageType(int messageType) { m_messageType = messageType; }
    void setMessageType(qint64 messageType) { m_messageType = messageType; }
    // The title of a message type; empty for types without one.
    static QString titleOf(qint64 messageType);

    // The rows held: every page loaded since the last page 1.
    std::shared_ptr<TNOrderMessageListPageResult> pageResult() const { return m_pageResult; }
    std::shared_ptr<TNOrderMessage> messageAt(int row) const;
    bool isLoading() const { return m_loadingPage > 0; }
    bool hasMore() const { return m_hasMore; }
    TNEmptyView *emptyView() const { return m_emptyView; }

    // Pull-down: page 1. Load-more: the held page + 1, unless paging ended or a load runs.
    void reloadData();
    void loadMoreData();

    std::shared_ptr<TNAPIMessageListManager> messageListManager();
    std::shared_ptr<TNAPIMessageReadManager> messageReadManager();
    // The ids of the unread messages among all rows held, in order.
    QStringList unreadIds() const;

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void load(qint64 page);
    void loaded(RTAPIBaseManager *manager);
    void loadFailed();
    void updateViews();

    qint64 m_messageType = 0;
    TNPageParam m_pageParam;
    qint64 m_loadingPage = 0;
    bool m_hasMore = false;
    std::shared_ptr<TNOrderMessageListPageResult> m_pageResult;
    QPointer<tk::RefreshHeader> m_header;
    QPointer<tk::LoadMoreFooter> m_footer;
    QPointer<TNEmptyView> m_emptyView;
    std::shared_ptr<TNAPIMessageListManager> m_messageListManager;
    std::shared_ptr<TNAPIMessageReadManager> m_messageReadManager;
};
