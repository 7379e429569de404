/*
 * Builds the contact row from two contact views stacked in equal halves. A press on either half's
 * call button becomes a "拨打电话" action sheet. The tag given to each half when it is made picks
 * which stored contact is called. setSender() and setReceiver() keep that contact and pass it to
 * the matching half for display. A view controller must be set beforehand, or presses do nothing.
 */
#include "orders/TNOrderDetailContactCell.h"

#include <QVBoxLayout>

#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNOrderDetailContactCell)

TNOrderDetailContactCell::TNOrderDetailContactCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    auto *fill = new QVBoxLayout(contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_containerView);
    m_senderContactView = new TNOrderDetailContactView(QStringLiteral("address_start_solid.png"), kSenderTag);
    m_senderContactView->setObjectName(QStringLiteral("senderContactView"));
    m_receiverContactView = new TNOrderDetailContactView(QStringLiteral("address_dest_solid.png"), kReceiverTag);
    m_receiverContactView->setObjectName(QStringLiteral("receiverContactView"));
    // Two halves of the same height.
    auto *halves = new QVBoxLayout(m_containerView);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    halves->addWidget(m_senderContactView, 1);
    halves->addWidget(m_receiverContactView, 1);
    TNBottomLine::addBottomLine(m_containerView, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
    // Both buttons go to one handler; the tag passed to each half's constructor tells them apart.
    for (TNOrderDetailContactView *half : {m_senderContactView, m_receiverContactView}) {
        tk::Button *button = half->callButton();
        connect(button, &tk::Button::touchUpInside, this, [this, button] { didTouchUpCallButton(button); });
    }
}

void TNOrderDetailContactCell::setSender(const std::shared_ptr<TNContactInfo> &sender)
{
    m_sender = sender;
    m_senderContactView->setContactInfo(sender);
}

void TNOrderDetailContactCell::setReceiver(const std::shared_ptr<TNContactInfo> &receiver)
{
    m_receiver = receiver;
    m_receiverContactView->setContactInfo(receiver);
}

void TNOrderDetailContactCell::didTouchUpCallButton(tk::Button *button)
{
    if (!button || !m_viewController)
        return;
    const std::shared_ptr<TNContactInfo> contact = button->tag() == kSenderTag ? m_sender : m_receiver;
    // With no contact set, both numbers are empty strings.
    const QString phone = contact ? contact->phone() : QString();
    const QString tel = contact ? contact->tel() : QString();
    auto *sheet = new tk::AlertController(QStringLiteral("拨打电话"), QString(), tk::AlertController::Style::ActionSheet);
    sheet->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    // The phone entry is always added, and pressing it dials that number.
    sheet->addAction(phone, tk::AlertAction::Style::Default, [phone](tk::AlertAction *) { TNString::callPhone(phone); });
    // A landline entry is offered only when the contact has a non-empty landline.
    if (!TNString::isEmpty(tel))
        sheet->addAction(tel, tk::AlertAction::Style::Default, [tel](tk::AlertAction *) { TNString::callPhone(tel); });
    // When the screen declines to present, the sheet is never shown, so it is deleted here rather
    // than left behind.
    if (!m_viewController->presentViewController(sheet, true))
        delete sheet; // the screen already presents something
}

#include "moc_TNOrderDetailContactCell.cpp"
