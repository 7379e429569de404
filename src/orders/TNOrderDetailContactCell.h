#pragma once
// The order detail's contact row: the sender in the upper half, the receiver in the lower half. A call button
// offers that contact's numbers in a "拨打电话" sheet presented on the row's screen; choosing one dials it.
#include <QPointer>
#include <memory>

#include "model/TNContactInfo.h"
#include "orders/TNOrderDetailContactView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

class TNOrderDetailContactCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kSenderTag = 1;
    static constexpr int kReceiverTag = 2;

    explicit TNOrderDetailContactCell(QWidget *parent = nullptr);

    void setSender(const std::shared_ptr<TNContactInfo> &sender);
    std::shared_ptr<TNContactInfo> sender() const { return m_sender; }
    void setReceiver(const std::shared_ptr<TNContactInfo> &receiver);
    std::shared_ptr<TNContactInfo> receiver() const { return m_receiver; }
    // The screen that presents the call sheet (held weakly).
    void setViewController(tk::ViewController *viewController) { m_viewController = viewController; }
    tk::ViewController *viewController() const { return m_viewController; }

    // Tag 1 calls the sender, any other the receiver.
    void didTouchUpCallButton(tk::Button *button);

    tk::View *containerView() const { return m_containerView; }
    TNOrderDetailContactView *senderContactView() const { return m_senderContactView; }
    TNOrderDetailContactView *receiverContactView() const { return m_receiverContactView; }

private:
    std::shared_ptr<TNContactInfo> m_sender;
    std::shared_ptr<TNContactInfo> m_receiver;
    QPointer<tk::ViewController> m_viewController;
    tk::View *m_containerView = nullptr;
    TNOrderDetailContactView *m_senderContactView = nullptr;
    TNOrderDetailContactView *m_receiverContactView = nullptr;
};
