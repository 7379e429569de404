#pragma once
// Step 0 of the order flow ("联系信息"): the pick-up day, and the sender and receiver taken from the contacts
// book. A contact is taken only when its city is the line's start city (sender) or end city (receiver), as exact
// text. "下一步" asks for both contacts, writes the pick-up date into the order and goes on to step 1.
#include <memory>

#include "model/TNContactInfo.h"
#include "ordering/TNCargoContactInfoViewDelegate.h"
#include "ordering/TNCargoOrderSubmitBaseViewController.h"
#include "ordering/TNContactListViewControllerDelegate.h"

class TNCargoOrderSubmitStep0ViewController : public TNCargoOrderSubmitBaseViewController,
                                              public TNCargoContactInfoViewDelegate,
                                              public TNContactListViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNCargoOrderSubmitStep0ViewController(QObject *parent = nullptr);

    quint64 curStep() const override { return 0; }

    // The refusal of "下一步" for this order, in the order of the checks; empty when it may go on.
    static QString checkOrder(const TNOrderInfo &order);
    // The refusal for a contact chosen as sender (or receiver); empty when its city matches the line's.
    static QString checkContact(const TNOrderInfo &order, const TNContactInfo &contact, bool sender);

    // Both open the contacts book as a picker for the button's tag (1 sender, 2 receiver).
    void didTouchUpAddButton(tk::Button *button) override;
    void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &contactInfo) override;

    void didSelectSenderContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) override;
    void didSelectReceiverContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) override;

    void didTouchUpNextButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;

private:
    void openContactList(tk::Button *button);
    void takeContact(const std::shared_ptr<TNContactInfo> &contactInfo, bool sender);
};
