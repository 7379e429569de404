#pragma once
// The inbox of one message type ("运单消息" for type 1): the member's messages from "message/my.do", page by page
// through the shared paged list (with "type"), each about an order; a tap opens that order's detail with the order
// the message carries (no request), or, for a message without it, the order of its "bizKey" read by the order
// opener (nothing without a key). Every page that arrives tells "message/read.do" the unread ids of all rows held
// and, when that succeeds, posts "kEventMessageRead". The list loads once, when the screen is built (not on every
// appearance); pull-down asks page 1 again, load-more the held page + 1.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "member/TNAPIMessageListManager.h"
#include "member/TNAPIMessageReadManager.h"
#include "model/TNOrderMessage.h"
#include "ui/TNEmptyView.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

class TNOrderDetailOpening;

class TNMessageListViewController : public TNTableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 20;
    // The waybill messages: the only kind the member menu and the home open.
    static constexpr qint64 kOrderMessages = 1;

    explicit TNMessageListViewController(QObject *parent = nullptr);

    qint64 messageType() const { return m_messageType; }
    // Set by the opener before the screen loads (invokable: the home opens it by name).
    Q_INVOKABLE void setMessageType(qint64 messageType) { m_messageType = messageType; }

    // The rows held: every page loaded since the last page 1.
    const TNPagedList<TNOrderMessage> &messages() const { return m_messages; }
    std::shared_ptr<TNOrderMessage> messageAt(int row) const { return m_messages.at(row); }
    bool isLoading() const { return m_messages.isLoading(); }
    bool hasMore() const { return m_messages.hasMore(); }
    TNEmptyView *emptyView() const { return m_messages.emptyView(); }

    // The list's manager (the list owns it).
    std::shared_ptr<TNAPIMessageListManager> messageListManager() const
    {
        return std::static_pointer_cast<TNAPIMessageListManager>(m_messages.manager());
    }
    std::shared_ptr<TNAPIMessageReadManager> messageReadManager();
    // The ids of the unread messages among all rows held, in order.
    QStringList unreadIds() const;

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    // Opens the orders of messages that carry only their number; made on first use (nullptr while the order
    // opener is not built in).
    TNOrderDetailOpening *orderOpener();

protected:
    void configTableView() override;
    int dataRowCount() const override { return m_messages.count(); }
    QString dataCellClass() const override { return QStringLiteral("TNOrderMessageListItemCell"); }
    void configureDataCell(tk::TableViewCell *cell, int row) override;
    void viewDidLoad() override;

private:
    qint64 m_messageType = 0;
    TNPagedList<TNOrderMessage> m_messages{std::make_shared<TNAPIMessageListManager>(), kRowsPerPage};
    std::shared_ptr<TNAPIMessageReadManager> m_messageReadManager;
    QPointer<QObject> m_orderOpener;
};
