/*
 * Step 0 collects the sender and receiver from the contacts book and the pick-up date. The add and
 * manage buttons both push the contact list with this screen as its delegate. A chosen contact
 * comes back through didSelectSender/ReceiverContactInfo and is checked against the line's start
 * or end city. It is then stored in the shared order, its row is reloaded if it has been made, and
 * the stack pops back here. "下一步" checks that both contacts exist, copies the pick-up date into
 * the order's logistics info, and then runs the base's forward move.
 */
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"

#include "ordering/TNCargoPickUpDateCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactListViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"
#include "util/TNStringUtils.h"

// Registration by class name lets step 0 be created from its name, the same way each later step
// is.
TK_REGISTER_CLASS(TNCargoOrderSubmitStep0ViewController)

namespace {
// The separator id appears twice in the row list, so it is named once here.
const QString kLine = QStringLiteral("TNSeparatorLineCell");
} // namespace

TNCargoOrderSubmitStep0ViewController::TNCargoOrderSubmitStep0ViewController(QObject *parent)
    : TNCargoOrderSubmitBaseViewController(parent)
{
}

QStringList TNCargoOrderSubmitStep0ViewController::makeCellIdArray() const
{
    // Row indices: 0 to 2 are the base rows, 3 is the date, 4 a separator, 5 the sender, 6 a
    // separator and 7 the receiver.
    return baseCellIds() + QStringList{QStringLiteral("TNCargoPickUpDateCell"), kLine,
                                       QStringLiteral("TNCargoSenderContactInfoCell"), kLine,
                                       QStringLiteral("TNCargoReceiverContactInfoCell")};
}

QString TNCargoOrderSubmitStep0ViewController::checkOrder(const TNOrderInfo &order)
{
    // The sender is checked before the receiver, so when both are missing only the sender's
    // message is shown.
    if (!order.sender())
        return QStringLiteral("请添加发货人信息");
    if (!order.receiver())
        return QStringLiteral("请添加收货人信息");
    return {};
}

QString TNCargoOrderSubmitStep0ViewController::checkContact(const TNOrderInfo &order, const TNContactInfo &contact,
                                                            bool sender)
{
    const std::shared_ptr<TNLine> line = order.line();
    // A sender is compared with the line's start city and a receiver with its end city; with no
    // line, the comparison is against a null string.
    const QString lineCity = line ? (sender ? line->startCity() : line->endCity()) : QString();
    if (TNStringUtils::isEquals(contact.city(), lineCity))
        return {};
    return sender ? QStringLiteral("发货地址与所选线路不符, 请重新选择")
                  : QStringLiteral("收货地址与所选线路不符, 请重新选择");
}

void TNCargoOrderSubmitStep0ViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                          const tk::IndexPath &indexPath)
{
    // The base fills the indicator and route rows before this step's own contact rows.
    TNCargoOrderSubmitBaseViewController::configureCell(cell, cellId, indexPath);
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    if (auto *sender = qobject_cast<TNCargoSenderContactInfoCell *>(cell)) {
        // With no order the row is given a null contact.
        sender->setContactInfo(order ? order->sender() : nullptr);
        // The row's add and manage buttons report to this screen.
        sender->setDelegate(this);
    } else if (auto *receiver = qobject_cast<TNCargoReceiverContactInfoCell *>(cell)) {
        receiver->setContactInfo(order ? order->receiver() : nullptr);
        receiver->setDelegate(this);
    }
}

void TNCargoOrderSubmitStep0ViewController::didTouchUpAddButton(tk::Button *button) { openContactList(button); }

void TNCargoOrderSubmitStep0ViewController::didTouchUpManagerButton(tk::Button *button,
                                                                    const std::shared_ptr<TNContactInfo> &)
{
    openContactList(button);
}

void TNCargoOrderSubmitStep0ViewController::openContactList(tk::Button *button)
{
    auto *list = new TNContactListViewController;
    list->setDelegate(this);
    // The button's tag picks the kind of picker; with no button the tag is 0.
    list->setContactType(button ? button->tag() : 0);
    // The list reports its choice back through didSelectSender/ReceiverContactInfo.
    push(list);
}

void TNCargoOrderSubmitStep0ViewController::didSelectSenderContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    takeContact(contactInfo, true);
}

void TNCargoOrderSubmitStep0ViewController::didSelectReceiverContactInfo(
    const std::shared_ptr<TNContactInfo> &contactInfo)
{
    takeContact(contactInfo, false);
}

void TNCargoOrderSubmitStep0ViewController::takeContact(const std::shared_ptr<TNContactInfo> &contactInfo, bool sender)
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    // A missing order or a missing contact is ignored without any message.
    if (!order || !contactInfo)
        return;
    const QString refusal = checkContact(*order, *contactInfo, sender);
    if (!refusal.isEmpty()) {
        // A refused contact is not stored, and the list stays on screen because the pop below is
        // skipped.
        TNUIUtils::showErrorMsg(refusal);
        return;
    }
    if (sender)
        order->setSender(contactInfo);
    else
        order->setReceiver(contactInfo);
    // A row that is made takes the contact from the order now, and the table asks its height again (a long value
    // wraps and makes it taller); one that is not made yet takes both when it is.
    const QString cellId = sender ? QStringLiteral("TNCargoSenderContactInfoCell")
                                  : QStringLiteral("TNCargoReceiverContactInfoCell");
    // The row is looked up by its id in section 0; for the sender this is row 5.
    const tk::IndexPath row(rowOfCellId(cellId), 0);
    // Rows that have not been made yet are not reloaded; they read the order when configureCell
    // runs.
    if (tableView()->existingCellForRow(row))
        tableView()->reloadRowsAtIndexPaths({row});
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
}

void TNCargoOrderSubmitStep0ViewController::didTouchUpNextButton(tk::Button *button)
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    // With no order, "下一步" does nothing.
    if (!order)
        return;
    const QString refusal = checkOrder(*order);
    if (!refusal.isEmpty()) {
        TNUIUtils::showErrorMsg(refusal);
        return;
    }
    // cellForCellId makes the date row even when it is off screen; if the cast fails, no date is
    // written.
    if (auto *date = qobject_cast<TNCargoPickUpDateCell *>(cellForCellId(QStringLiteral("TNCargoPickUpDateCell"))))
        order->logisticsInfo()->setExpect_time(date->pickUpDate());
    // The base runs only after the checks pass and the date is stored, so step 1 sees the date.
    TNCargoOrderSubmitBaseViewController::didTouchUpNextButton(button);
}

#include "moc_TNCargoOrderSubmitStep0ViewController.cpp"
